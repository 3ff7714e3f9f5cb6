#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/Tag.h"
#include "game/support/GameTest.h"
#include "session/GameMgr.h"
#include "session/GamePlay.h"
#include "session/InputSystem.h"
#include "session/LineCarAudio.h"
#include "session/LineCarControl.h"
#include "session/SessionScreens.h"
#include "traffic/TriggerStarFont.h"

/// Remembers what the run told its screens.
struct RecordingScreens : SessionScreens {
    struct OverInfo {
        int score, coins, best;
        float dis, miss, highSpeed;
    };
    std::vector<std::string> journal;
    std::vector<int> times;
    std::vector<OverInfo> overs;
    std::vector<engine::Color> clockColors;
    bool highSpeedShown = false;
    float fuel = -1;

    void UpdateTime(int t) override {
        times.push_back(t);
        journal.push_back("time " + std::to_string(t));
    }
    void ShowOrHideHighSpeed(bool show) override { highSpeedShown = show; }
    void UpdateFull(float f) override { fuel = f; }
    void SetImgColorBgColor(engine::Color c) override { clockColors.push_back(c); }
    void UpdateOverInfo(int score, int coins, int best, float dis, float miss,
                        float high) override {
        overs.push_back({score, coins, best, dis, miss, high});
    }
    void ShowCrashOver() override { journal.push_back("crash over"); }
    void ShowTimeOver() override { journal.push_back("time over"); }
};

/// A fresh process (see GameTest) plus the session manager, and a tiny
/// driving scene: a boot object whose car models are minimal player cars, the
/// level start-up at the origin with its scene camera anchor, and the input
/// system.
class SessionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameMgr::ResetInstance();
    }
    void TearDown() override {
        GameTest::TearDown();
        GameMgr::ResetInstance();
    }

    /// A player car as the content builds one: the named children, the
    /// anchors, an engine sound that starts switched off, and the front zone
    /// three levels below the root.
    static engine::PrefabPtr CarModel() {
        return std::make_shared<engine::Prefab>("PlayerCar", [] {
            using engine::GameObject;
            auto* root = GameObject::Create("PlayerCar");
            root->tag = Tag::Player;
            root->AddComponent<engine::Rigidbody>();
            root->AddComponent<engine::BoxCollider>(engine::Vec3(0, 0.5f, 0),
                                                    engine::Vec3(2, 1, 4));
            auto* src = root->AddComponent<engine::AudioSource>();
            src->playOnAwake = false;
            src->SetEnabled(false);
            auto* audio = root->AddComponent<LineCarAudio>();
            audio->source = src;
            audio->m_AudioClip =
                engine::AudioClip::Create("engine", 1, 1000, std::vector<std::int16_t>(1000, 0));
            audio->SetEnabled(false);
            auto* car = root->AddComponent<LineCarControl>();
            auto* t = root->transform();
            auto child = [t](const char* name, bool active = true) {
                auto* go = GameObject::Create(name, t);
                go->SetActive(active);
                return go;
            };
            car->Body = child("Body")->transform();
            GameObject::Create("FollowPos", car->Body.get());
            car->cameraFollow1 = child("Follow1")->transform();
            car->cameraFollow2 = child("Follow2")->transform();
            car->cameraFollow3 = child("Follow3")->transform();
            car->cameraFollow2->localPosition = engine::Vec3(0, 3, -6);
            car->cameraFollow3->localPosition = engine::Vec3(0, 1, 1);
            car->cameraContnier = child("CameraContainer")->transform();
            car->flame = child("Flame", false);
            car->rearLight = child("RearLight", false);
            car->backCamera = child("Mirror");
            child("Light");
            for (float x : {-0.8f, 0.8f}) {
                auto* wheel = child(x < 0 ? "WheelL" : "WheelR");
                wheel->transform()->localPosition = engine::Vec3(x, 0.3f, 1.2f);
                car->wheelMesh.emplace_back(wheel->transform());
            }
            car->shadow = child("Shadow")->transform();
            car->shadow->localPosition = engine::Vec3(0, 0.01f, 0);
            car->bodyRotationSpeed = 5;
            car->camerZ = 0.5f;
            auto* front = GameObject::Create(
                "Zone", GameObject::Create("B", child("A")->transform())->transform());
            front->AddComponent<TriggerStarFont>();
            front->AddComponent<engine::BoxCollider>(engine::Vec3(0, 0.5f, 2.5f),
                                                     engine::Vec3(2, 1, 2), true);
            return root;
        });
    }

    /// Registers the driving scene "Play0"; extra adds more objects to it.
    void AddPlayScene(std::function<void()> extra = {}) {
        AddScene("Play0", 1, [extra] {
            using engine::GameObject;
            auto* boot = GameObject::Create("GameContext");
            auto* context = boot->AddComponent<GameContext>();
            for (int i = 0; i < kCarModels; ++i)
                context->carModels.push_back(CarModel());
            boot->AddComponent<LoadLevelUnDestroy>();
            auto* anchor = GameObject::Create("SceneCameraAnchor");
            auto* level = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
            level->CameraFollow3 = anchor->transform();
            GameObject::Create("InputSystem")->AddComponent<InputSystem>();
            if (extra) extra();
        });
    }

    /// Starts the process on the driving scene in mode, with screens that
    /// record, and runs the first frame (the start-up places the car).
    void StartRun(Map::Type mode, std::function<void()> extra = {}) {
        AddPlayScene(std::move(extra));
        Start("Play0");
        ASSERT_NE(GameMgr::Instance, nullptr) << "the boot object makes the session manager";
        MapManager::Instance->currentMap->type = mode;
        screens = std::make_shared<RecordingScreens>();
        Mgr().SetScreens(screens);
        Steps(1);
        ASSERT_NE(Car(), nullptr);
    }

    /// Runs frames until exactly n more physics steps have run.
    void Steps(int n) {
        const auto target = engine::Time::fixedStepCount() + n;
        while (engine::Time::fixedStepCount() < target)
            Engine().Frame(0.01);
    }
    /// Runs steps while condition holds, at most limit of them; returns the count.
    template <typename F>
    int StepsWhile(F condition, int limit) {
        int n = 0;
        while (condition() && n < limit) {
            Steps(1);
            ++n;
        }
        return n;
    }

    static GameMgr& Mgr() { return *GameMgr::Instance; }
    static LineCarControl* Car() { return Mgr().lineCarControl.get(); }

    std::shared_ptr<RecordingScreens> screens;
};
