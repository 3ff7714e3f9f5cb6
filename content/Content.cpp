/*
 * Hands the scene manager a builder for each scene, once the layers and the resources are set up.
 * The driving scenes share one builder and differ only in the layout passed to it. One constant
 * names the garage both at registration and as the first scene, so the two cannot drift apart.
 */
#include "content/Content.h"

#include "content/Layers.h"
#include "content/models/TrafficCars.h"
#include "content/scenes/AdsTestScene.h"
#include "content/scenes/DrivingScene.h"
#include "content/scenes/GarageScene.h"
#include "content/sounds/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "foundation/SceneName.h"
#include "session/GamePlay.h"

namespace content {

namespace {
constexpr const char* kGarage = SceneName::Garage;
}  // namespace

void RegisterResources() {
    sounds::Register();
    engine::Resources::Register(GamePlay::PoliceCarResource, models::PoliceCarModel());
}

void RegisterScenes() {
    layers::SetUp();
    RegisterResources();
    engine::SceneManager::AddScene(kGarage, 0, [] { scenes::BuildGarageScene(); });
    // The lambda copies layout, because the list it refers to is gone after the loop.
    for (const scenes::DrivingLayout& layout : {scenes::Play0Layout(), scenes::Play1Layout()})
        engine::SceneManager::AddScene(layout.sceneName, layout.buildIndex,
                                       [layout] { scenes::BuildDrivingScene(layout); });
    // Not part of the game's flow: reached with --scene AdsTest.
    engine::SceneManager::AddScene(scenes::kAdsTestScene, 3, [] { scenes::BuildAdsTestScene(); });
}

std::string FirstSceneName() {
    return kGarage;
}

}  // namespace content
