#include "app/RunDirector.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "driver/Autopilot.h"
#include "driver/Finger.h"
#include "driver/HudControls.h"
#include "driver/MenuPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "foundation/Map.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/SceneName.h"
#include "session/GameMgr.h"

namespace app {

namespace {
Map::Type ModeFromName(const std::string& m) {
    if (m == "two") return Map::Type::Two;
    if (m == "timer") return Map::Type::Timer;
    if (m == "free") return Map::Type::No;
    return Map::Type::One;
}
const char* ModeName(Map::Type t) {
    switch (t) {
        case Map::Type::One:
            return "one";
        case Map::Type::Two:
            return "two";
        case Map::Type::Timer:
            return "timer";
        case Map::Type::No:
            return "free";
    }
    return "one";
}
}  // namespace

std::string RunDirector::StartSceneName(const std::string& firstScene) const {
    if (!opt_.scene.empty()) return opt_.scene;
    if (opt_.map >= 0) return "Play" + std::to_string(opt_.map);
    return firstScene;
}

void RunDirector::Start(engine::Engine& engine, const std::string& scene) {
    engine.StartScene(scene);
    if (ApplyChoices()) engine.StartScene(scene);
    Attach();
}

bool RunDirector::ApplyChoices() {
    if (opt_.autopilot && engine::SceneManager::GetActiveScene().name() == SceneName::Garage)
        return false;
    MapManager* maps = MapManager::Instance;
    if (maps && !maps->mapList.empty()) {
        if (opt_.map >= 0 && opt_.map < static_cast<int>(maps->mapList.size()))
            maps->currentMap = &maps->mapList[static_cast<size_t>(opt_.map)];
        else if (opt_.scene.rfind("Play", 0) == 0) {
            // A driving scene started directly plays on its own map.
            int id = std::atoi(opt_.scene.c_str() + 4);
            if (id >= 0 && id < static_cast<int>(maps->mapList.size()))
                maps->currentMap = &maps->mapList[static_cast<size_t>(id)];
        }
        if (!opt_.mode.empty() && maps->currentMap)
            maps->currentMap->type = ModeFromName(opt_.mode);
    }
    // As the map screen's play button does: mode One keeps traffic in its lanes.
    if (GameMgr* mgr = GameMgr::Instance; mgr && maps && maps->currentMap)
        mgr->police = maps->currentMap->type == Map::Type::One;
    const std::string& active = engine::SceneManager::GetActiveScene().name();
    return (opt_.map >= 0 || !opt_.mode.empty()) && active.rfind("Play", 0) == 0;
}

void RunDirector::Attach() {
    if (GameMgr* mgr = GameMgr::Instance)
        mgr->onRunEnded = [this](GameMgr::RunEnd how) { OnRunEnded(static_cast<int>(how)); };
    if (opt_.autopilot) {
        auto* driver = engine::GameObject::Create("Autopilot");
        driver->AddComponent<Autopilot>(std::make_unique<HudControls>());
        // From the menu scene the driver first plays through the menus to
        // the map and mode asked for.
        if (engine::SceneManager::GetActiveScene().name() == SceneName::Garage) {
            int map = opt_.map >= 0 ? opt_.map : 0;
            int mode =
                static_cast<int>(opt_.mode.empty() ? Map::Type::One : ModeFromName(opt_.mode));
            driver->AddComponent<MenuPilot>(map, mode);
        }
        engine::DontDestroyOnLoad(driver);
    }
}

void RunDirector::PressContinue() {
    // The crash panel comes up a second after the crash; the continue button
    // is pressed and released there as a finger would, which plays the
    // rewarded video (rewarding at once without a host) and continues the run.
    static Finger finger(2100);
    if (finger.down()) {
        finger.Lift();
        continuePending_ = false;
        return;
    }
    if (finger.Press({"btnFree"})) return;
    // A game-over screen that never offers the button (a scene without
    // screens) is continued the way the reward would continue it.
    if (++continueFrames_ > 600) {
        engine::Debug::LogWarning("no continue button on screen; continuing the run directly");
        continuePending_ = false;
        if (GameMgr::Instance) GameMgr::Instance->CotinueGame();
    }
}

void RunDirector::OnRunEnded(int how) {
    auto end = static_cast<GameMgr::RunEnd>(how);
    if (end == GameMgr::RunEnd::Crash && opt_.continueOnCrash) {
        engine::Debug::Log("run crashed; continuing it through the game-over screen");
        continuePending_ = true;
        continueFrames_ = 0;
        return;
    }
    ended_ = true;
    endedBy_ = end == GameMgr::RunEnd::Time ? "time" : "crash";
}

bool RunDirector::Finished() {
    if (ended_) return true;
    if (continuePending_) PressContinue();
    if (opt_.seconds > 0 && engine::Time::time() >= opt_.seconds) {
        // The limit stops the run where it is: what it earned since its last
        // ending (a continued crash) is paid as an ending would pay it.
        if (endedBy_ != "limit")
            if (GameMgr* mgr = GameMgr::Instance) mgr->PayOwedCoins();
        endedBy_ = "limit";
        return true;
    }
    return false;
}

std::string RunDirector::SummaryJson() const {
    nlohmann::json j;
    j["scene"] = engine::SceneManager::GetActiveScene().name();
    MapManager* maps = MapManager::Instance;
    j["mode"] = maps && maps->currentMap ? ModeName(maps->currentMap->type) : "one";
    j["seed"] = opt_.seed;
    GameMgr* mgr = GameMgr::Instance;
    j["game_seconds"] = mgr ? engine::Time::time() - mgr->runStartTime : 0.0;
    j["steps"] = engine::Time::fixedStepCount();
    j["score"] = mgr ? mgr->score : 0;
    j["coins"] = mgr ? mgr->coins : 0;
    j["distance_km"] = mgr ? mgr->distance : 0.0f;
    j["near_passes"] = mgr ? mgr->miss : 0;
    j["high_speed_s"] = mgr ? mgr->highSpeedAll : 0.0f;
    j["crashes"] = mgr ? mgr->crashes : 0;
    j["ended_by"] = endedBy_;
    j["profile_coins"] = PlayerManager::Instance ? PlayerManager::Instance->player.Coins() : 0;
    return j.dump();
}

}  // namespace app
