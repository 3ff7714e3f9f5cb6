#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/DateTime.h"
#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageNotices.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CarManager.h"
#include "foundation/GameContext.h"
#include "foundation/LoadLevelUnDestroy.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/ResManager.h"
#include "foundation/SetManager.h"
#include "host/FileManager.h"
#include "host/GameInterface.h"
#include "host/GameManager.h"
#include "host/QnAds.h"
#include "screens/popups/TipView.h"
#include "session/GameMgr.h"
#include "traffic/PoolW.h"
#include "traffic/RoadSetting.h"

/// Puts every process-wide static of the game back to where a new process
/// starts. Add the statics of each subsystem here as it grows. Managers are
/// freed through their Instance: a test makes its own with new (the fixture
/// frees it), never as a member or a local that is alive during a reset.
inline void ResetGameStatics() {
    GameContext::ResetForTests();
    LoadLevelUnDestroy::Instance.reset();
    ResManager::ResetInstance();
    MapManager::ResetInstance();
    SetManager::ResetInstance();
    PlayerManager::ResetInstance();
    CarManager::ResetInstance();
    GameMgr::ResetInstance();
    QnAds::ResetForTests();
    FileManager::SetFolder({});
    PoolW::Instance = nullptr;
    RoadSetting::Instance = nullptr;
    GameManager::ResetForTests();
    engine::Resources::Clear();
    engine::Screen::SetSleepTimeout(0);
    engine::DateTime::ResetClockOverride();
    engine::Application::Reset();
    engine::StorageNotices::Clear();
}

/// Gives each test a fresh process: no managers, a new engine, both stores
/// opened on a new data folder (removed afterwards), the log captured (and
/// printed when the test fails). Scenes added through AddScene come back in
/// FreshProcess, which restarts the "process" on the same data folder.
class GameTest : public ::testing::Test {
protected:
    /// Number of car models the boot scenes give the catalogue.
    static constexpr int kCarModels = 11;

    void SetUp() override {
        sessionHook_ = GameContext::createSessionManager;
        ResetGameStatics();
        std::string pattern = ::testing::TempDir() + "carrun-game-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "mkdtemp failed";
        dataDir_ = pattern;
        log_.emplace();
        ASSERT_TRUE(engine::Storage::Open(dataDir_));
        engine_ = std::make_unique<engine::Engine>(1);
    }

    void TearDown() override {
        // The world goes first: components may still reach the managers as they go.
        engine_.reset();
        ResetGameStatics();
        engine::Storage::Close();
        GameContext::createSessionManager = sessionHook_;
        if (HasFailure()) {
            for (const auto& e : (*log_)->Entries())
                std::fprintf(stderr, "[log %s] %s\n", engine::Debug::LevelName(e.level),
                             e.message.c_str());
        }
        log_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    engine::Engine& Engine() { return *engine_; }
    engine::CaptureSink& Log() { return **log_; }
    const std::string& DataDir() const { return dataDir_; }

    /// Models for the catalogue: plain named objects, one per car id.
    static std::vector<engine::PrefabPtr> CarModels(int count = kCarModels) {
        std::vector<engine::PrefabPtr> models;
        for (int id = 0; id < count; ++id) {
            std::string name = "Car" + std::to_string(id);
            models.push_back(std::make_shared<engine::Prefab>(
                name, [name] { return engine::GameObject::Create(name); }));
        }
        return models;
    }

    /// Builds a boot object the way scene content does: the boot component with
    /// its car models, kept alive across loads. Its Awake runs after the build.
    static engine::GameObject* AddBootObject(int carModels = kCarModels) {
        engine::GameObject* go = nullptr;
        engine::BuildScope([&] {
            go = engine::GameObject::Create("GameContext");
            go->AddComponent<GameContext>()->carModels = CarModels(carModels);
            go->AddComponent<LoadLevelUnDestroy>();
        });
        return go;
    }

    /// A short silent clip under "Sound/" for each name, where the scene's
    /// sound manager looks for it.
    static void RegisterSilentSounds(std::initializer_list<const char*> names) {
        for (const char* name : names)
            engine::Resources::Register(
                std::string("Sound/") + name,
                engine::AudioClip::Create(name, 1, 1000, std::vector<std::int16_t>(500, 0)));
    }
    /// The menu scene's tip under parent, as the content lays it out: a view
    /// with its message label, which takes no clicks.
    static TipView* AddTipView(engine::Transform* parent) {
        using engine::GameObject;
        GameObject* tipRoot = GameObject::Create("Tip", parent);
        auto* tip = tipRoot->AddComponent<TipView>();
        GameObject* tipPanel = GameObject::Create("TipPanel", tipRoot->transform());
        GameObject::Create(TipView::txtMessage, tipPanel->transform())
            ->AddComponent<engine::Text>()
            ->raycastTarget = false;
        tip->ViewObject = tipPanel;
        return tip;
    }

    /// Registers a scene now and again after every FreshProcess.
    void AddScene(const std::string& name, int buildIndex, engine::SceneBuilder builder) {
        scenes_.push_back({name, buildIndex, builder});
        engine::SceneManager::AddScene(name, buildIndex, std::move(builder));
    }
    /// A scene holding a boot object, then whatever extra builds.
    void AddBootScene(const std::string& name, int buildIndex, std::function<void()> extra = {}) {
        AddScene(name, buildIndex, [extra] {
            AddBootObject();
            if (extra) extra();
        });
    }

    /// Starts the process on a scene, as the program does; remembered for FreshProcess.
    void Start(const std::string& scene) {
        firstScene_ = scene;
        ASSERT_TRUE(engine_->StartScene(scene)) << scene;
    }
    /// Boots on a "Garage" scene at build index 0 holding just a boot object.
    void Boot() {
        if (!engine::World::Current()->HasScene("Garage")) AddBootScene("Garage", 0);
        Start("Garage");
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine_->Frame(1.0 / 60.0);
    }

    /// The active widget of that name; fails the test when there is none.
    static engine::GameObject* Widget(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name << " is not on screen";
        return go;
    }
    /// The screen centre of the named widget; off every screen, at (-1, -1),
    /// when there is none (and the test fails).
    static engine::Vec2 CentreOf(const std::string& name) {
        engine::GameObject* go = Widget(name);
        return go ? engine::RectTransform::ScreenRectOf(go).center() : engine::Vec2(-1, -1);
    }
    /// A finger taps the point: down, `held` frames, up where it went down,
    /// `after` frames.
    void TapAt(engine::Vec2 p, int pointer = 1, int held = 1, int after = 1) {
        Engine().input().PushPointer(pointer, engine::PointerPhase::Down, p);
        Frames(held);
        Engine().input().PushPointer(pointer, engine::PointerPhase::Up, p);
        Frames(after);
    }
    /// A tap at the centre of the named widget; fails the test, pressing
    /// nothing, when the widget is not on screen.
    void Press(const std::string& name, int pointer = 1) {
        if (engine::GameObject::Find(name))
            TapAt(CentreOf(name), pointer);
        else
            Widget(name);
    }
    /// Asks for a scene load and runs the frame that performs it.
    void LoadScene(const std::string& name) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        Frames();
    }

    /// Ends this "process" (the stores save what is pending, as at a normal exit)
    /// and starts a new one on the same data folder, booting the first scene again.
    void FreshProcess() {
        engine_.reset();
        ResetGameStatics();
        engine::Storage::Close();
        ASSERT_TRUE(engine::Storage::Open(dataDir_));
        engine_ = std::make_unique<engine::Engine>(1);
        for (const auto& s : scenes_)
            engine::SceneManager::AddScene(s.name, s.buildIndex, s.builder);
        OnFreshProcess();
        if (!firstScene_.empty()) Start(firstScene_);
    }
    /// Runs in FreshProcess before the first scene starts, for fixtures that
    /// register scenes and resources of their own.
    virtual void OnFreshProcess() {}

    /// The profile store as it is on disk now: what a process killed this instant would find.
    engine::PrefsStore PrefsOnDisk() const {
        return engine::PrefsStore(dataDir_ + "/" + engine::Storage::PrefsFileName);
    }
    /// The file-backed store as it is on disk now.
    engine::FileStore FilesOnDisk() const {
        return engine::FileStore(dataDir_ + "/" + engine::Storage::FileStoreFileName);
    }

private:
    struct SceneDef {
        std::string name;
        int buildIndex;
        engine::SceneBuilder builder;
    };
    std::function<void()> sessionHook_;
    std::string dataDir_;
    std::optional<engine::ScopedLogCapture> log_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<SceneDef> scenes_;
    std::string firstScene_;
};
