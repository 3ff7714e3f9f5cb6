#pragma once
#include <string>
#include <vector>

#include "content/ui/RunScreensUi.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/MusicName.h"
#include "game/session/SessionTest.h"
#include "screens/hud/GameInfoView.h"
#include "screens/hud/GameInfoViewPresenter.h"
#include "screens/hud/GameView.h"
#include "screens/hud/GameViewPresenter.h"
#include "screens/over/OverView.h"
#include "screens/over/OverViewPresenter.h"
#include "screens/pause/PauseView.h"
#include "screens/pause/PauseViewPresenter.h"
#include "session/SoundManager.h"

/// Counts how often its object is shown and hidden.
struct ShowCounter : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

/// A driving scene as the game builds it: the session's tiny scene (see
/// SessionTest) plus a sound manager, a canvas with the HUD, pause and
/// game-over screens, and a menu scene "Garage" at build index 0. Widgets are
/// worked by pointer events at their centre, as a finger would.
class ScreensTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        RegisterSilentSounds(
            {MusicName::click, MusicName::Car_Horn2, MusicName::BGMName, MusicName::dq});
    }

    /// Starts the process on the driving scene in mode with control type
    /// `control`, and runs the first step (the run is set up).
    void StartDriving(Map::Type mode, int control = 0) {
        AddBootScene("Garage", 0);
        AddPlayScene([this] {
            using engine::GameObject;
            GameObject::Create("SoundManager")->AddComponent<SoundManager>()->ResDir = "Sound/";
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            ui = content::ui::BuildRunScreens(canvas->transform());
            ui.WireInput(GameObject::Find("InputSystem")->GetComponent<InputSystem>());
        });
        Start("Play0");
        MapManager::Instance->currentMap->type = mode;
        SetManager::Instance->SetControlType(control);
        Steps(1);
        ASSERT_NE(Car(), nullptr);
    }

    /// Starts the process on a menu scene holding the sound manager and the
    /// settings window, and runs its first frame.
    void StartSettingsMenu() {
        AddBootScene("Garage", 0, [] {
            using engine::GameObject;
            GameObject::Create("SoundManager")->AddComponent<SoundManager>()->ResDir = "Sound/";
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            content::ui::BuildSetWindow(canvas->transform());
        });
        Start("Garage");
        Frames(1);
    }

    void Down(const std::string& name, int pointer = 1) { DownAt(CentreOf(name), pointer); }
    void DownAt(engine::Vec2 p, int pointer = 1) {
        Engine().input().PushPointer(pointer, engine::PointerPhase::Down, p);
        Frames(1);
    }
    void MoveTo(engine::Vec2 p, int pointer = 1) {
        Engine().input().PushPointer(pointer, engine::PointerPhase::Move, p);
        Frames(1);
    }
    void Up(const std::string& name, int pointer = 1) { UpAt(CentreOf(name), pointer); }
    void UpAt(engine::Vec2 p, int pointer = 1) {
        Engine().input().PushPointer(pointer, engine::PointerPhase::Up, p);
        Frames(1);
    }
    /// Runs frames until game time has moved on by seconds, or has stopped.
    void RunGameSeconds(double seconds) {
        const double until = engine::Time::time() + seconds - 1e-9;
        while (engine::Time::time() < until && engine::Time::timeScale() > 0)
            Frames(1);
    }

    static std::string TextOf(ViewMono* view, const std::string& key) {
        engine::Text* t = view ? view->GetText(key) : nullptr;
        EXPECT_NE(t, nullptr) << key;
        return t ? t->text : std::string("<missing>");
    }
    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    /// Gives the run's mirror its camera, as the game's car models have one,
    /// and turns the mirror setting on.
    static void FitMirror() {
        engine::GameObject* mirror = Car()->backCamera.get();
        ASSERT_NE(mirror, nullptr);
        if (!mirror->GetComponent<engine::Camera>())
            mirror->AddComponent<engine::Camera>()->depth = 1;
        SetManager::Instance->UseMirrors(true);
        SetManager::Instance->SetUseMirrors(true);
    }
    /// Whether the mirror is among the cameras the window draws.
    static bool MirrorDrawn() {
        engine::GameObject* mirror = Car()->backCamera.get();
        auto* camera = mirror ? mirror->GetComponent<engine::Camera>() : nullptr;
        for (engine::Camera* c : engine::Camera::allCameras())
            if (c == camera) return true;
        return false;
    }

    static InputSystem* Input() { return InputSystem::inputSystem; }
    static engine::AudioSource* Effects() {
        return SoundManager::Instance ? SoundManager::Instance->btnAudioSource.get() : nullptr;
    }
    /// The effect that played last, or "" when the effect source is silent.
    static std::string PlayingEffect() {
        engine::AudioSource* src = Effects();
        return src && src->isPlaying() && src->clip ? src->clip->name() : std::string();
    }

    content::ui::RunScreensUi ui;
};
