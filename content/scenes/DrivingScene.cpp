#include "content/scenes/DrivingScene.h"

#include <string>

#include "content/Layers.h"
#include "content/models/Effects.h"
#include "content/models/ModelKit.h"
#include "content/models/TrafficCars.h"
#include "content/scenes/RoadBuilder.h"
#include "content/scenes/SceneKit.h"
#include "content/ui/PopupsUi.h"
#include "content/ui/RunScreensUi.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/GamePlay.h"
#include "session/InputSystem.h"
#include "session/UIGameStart.h"
#include "traffic/PoolW.h"
#include "traffic/RoadSetting.h"
#include "traffic/SpawnCar.h"
#include "traffic/SpawnParent.h"
#include "traffic/SpawnTime.h"
#include "traffic/TriggerHideCar.h"
#include "traffic/TriggerScore.h"

namespace content::scenes {

using namespace engine;

namespace {

// Scene camera anchor: above the start point, behind the car, looking down the road.
constexpr float kSceneCameraPitch = 28;

GameObject* CountImage(Transform* parent, const char* name, const char* digit) {
    GameObject* img = AddWidget(parent, name, {0.5f, 0.5f}, {0, 40}, {220, 220});
    img->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.1f, 0.6f);
    GameObject* label = AddWidget(img->transform(), "txtCount", {0.5f, 0.5f}, {0, 0}, {220, 220});
    auto* text = label->AddComponent<Text>();
    text->text = digit;
    text->fontSize = 150;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1, 0.85f, 0.2f, 1);
    return img;
}

}  // namespace

void BuildDrivingScene(const DrivingLayout& l) {
    layers::SetUp();
    AddBootObject();
    AddSoundManager();
    AddDaylight(l.sunEuler, l.sun, l.sunIntensity);

    // The road ring and the lanes.
    GameObject* road = GameObject::Create(names::kRoad);
    auto* setting = road->AddComponent<RoadSetting>();
    for (GameObject* seg : BuildRoadRing(road->transform(), l))
        setting->roads.emplace_back(seg);
    setting->roadWay = l.lanes;
    setting->distance = l.RingLength();
    setting->b = false;

    const Vec3 start = l.StartPoint();

    // Lane markers the police car probes from; it drags the carrier along.
    GameObject* lanes = GameObject::Create(names::kPoliceLanes);
    lanes->transform()->SetPosition({0, 0, start.z - 20});
    std::vector<Weak<Transform>> laneMarkers;
    for (int i = 0; i < 4; ++i)
        laneMarkers.emplace_back(
            kit::Node(lanes->transform(), "Lane" + std::to_string(i), {l.lanes[i], 0, 0})
                ->transform());

    GameObject* sceneCamera = GameObject::Create(names::kSceneCamera);
    sceneCamera->transform()->SetPosition(
        {start.x, start.y + GamePlay::CameraHeight, start.z - GamePlay::CameraBehind});
    sceneCamera->transform()->SetEulerAngles({kSceneCameraPitch, 0, 0});

    // The spawn row rides ahead of the player at the start point's x; its
    // points sit on the lanes, the return trigger far behind it (so just
    // behind the player), and the add-time spawner at its middle.
    GameObject* row = GameObject::Create(names::kSpawnRow);
    row->transform()->SetPosition({start.x, start.y, start.z + kSpawnAhead});
    for (int i = 0; i < 4; ++i) {
        GameObject* point = kit::Node(row->transform(), "SpawnPoint" + std::to_string(i),
                                      {l.lanes[i] - start.x, 0, 0});
        point->layer = layers::kZone;
        point->AddComponent<SpawnCar>()->way = static_cast<Way>(i);
        kit::Box(point, {0, 1, 0}, {2.4f, 2, 8}, true);
    }
    GameObject* back = kit::Node(row->transform(), names::kReturnTrigger,
                                 {-start.x, 0, -(kSpawnAhead + kReturnBehind)});
    // On the default layer, unlike the other zones, so it also meets the pickups.
    back->layer = layers::kDefault;
    back->AddComponent<TriggerHideCar>();
    kit::Box(back, {0, 1.5f, -2}, {l.wallX * 2 + 4, 3, 4}, true);
    GameObject* timeSpawner = kit::Node(row->transform(), names::kAddTimeSpawner, {-start.x, 0, 0});
    auto* spawnTime = timeSpawner->AddComponent<SpawnTime>();
    spawnTime->addTime = models::AddTimePickup();
    spawnTime->SetEnabled(false);  // switches itself on in the timer mode
    auto* spawnParent = row->AddComponent<SpawnParent>();

    // The pass-score zone: the session keeps it on the car; it spans the
    // car's own lane and half of each neighbour.
    GameObject* pass = GameObject::Create(names::kPassZone);
    pass->layer = layers::kZone;
    pass->transform()->SetPosition(start);
    auto* chime = pass->AddComponent<AudioSource>();
    chime->playOnAwake = false;
    chime->volume = 0.8f;
    pass->AddComponent<TriggerScore>();
    const float laneGap = l.lanes[1] - l.lanes[0];
    kit::Box(pass, {0, 0.7f, 0},
             {laneGap * TriggerScore::kWidthInLanes, 1.4f, TriggerScore::kLength}, true);

    GameObject* pool = GameObject::Create(names::kPool);
    pool->AddComponent<PoolW>()->carai = models::TrafficModels();

    auto* input = GameObject::Create("InputSystem")->AddComponent<InputSystem>();

    GameObject* levelObject = GameObject::Create(names::kGamePlay);
    levelObject->transform()->SetPosition(start);
    auto* level = levelObject->AddComponent<GamePlay>();
    level->spawnParent = spawnParent;
    level->CameraFollow3 = sceneCamera->transform();
    level->roads = lanes->transform();
    level->roadWay = laneMarkers;

    // The screens of a run: the HUD with the controls, the pause and the
    // game-over screens; the input system switches between their layouts.
    // The run's screens sort above the countdown, so pausing during the
    // count shows the pause window over the count images.
    GameObject* screens = AddCanvas("ScreensCanvas", 20);
    ui::BuildRunScreens(screens->transform()).WireInput(input);
    ui::BuildTip(screens->transform());

    // The countdown, over the screens: three count images one second apart.
    GameObject* canvas = AddCanvas("CountDownCanvas", 10);
    GameObject* countdown =
        AddWidget(canvas->transform(), names::kCountDown, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    auto* starter = countdown->AddComponent<UIGameStart>();
    starter->g1 = CountImage(countdown->transform(), "imgCount3", "3");
    starter->g2 = CountImage(countdown->transform(), "imgCount2", "2");
    starter->g3 = CountImage(countdown->transform(), "imgCount1", "1");
}

}  // namespace content::scenes
