/*
 * Carries the events of the driving controls into the run: steering, brake and throttle go to
 * InputSystem, boost and camera to GameMgr, the horn to the sound player. Pause swaps both driving
 * panels for the pause screen, and ShowPanel is the way back, restoring the play state and the
 * time scale. OnApplicationPause takes the same Pause path when the app is interrupted.
 */
#include "screens/hud/GameViewPresenter.h"

#include <variant>

#include "engine/time/Time.h"
#include "foundation/MusicName.h"
#include "host/AdsManager.h"
#include "host/GameManager.h"
#include "screens/hud/GameInfoViewPresenter.h"
#include "screens/hud/RunScreens.h"
#include "screens/pause/PauseViewPresenter.h"
#include "session/GameMgr.h"
#include "session/InputSystem.h"
#include "session/SoundManager.h"

namespace {

void Play(const char* sound) {
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayAudio(sound);
}

}  // namespace

void GameViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    RunScreens::Install();
    // From the driving scene's first frame the host bridge and the house ads
    // see a run under way: no full-screen ad over the countdown or the road.
    GameManager::SetGameState(GameStateQn::GAMEPLAY);
}

void GameViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    if (ve == ViewEvent::Pause) {
        HidePanel();
        if (GameInfoViewPresenter* info = GameInfoViewPresenter::Instance.get()) info->HidePanel();
        if (PauseViewPresenter* pause = PauseViewPresenter::Instance.get()) pause->ShowPanel();
        Play(MusicName::click);
        AdsManager::ShowBanner();
        return;
    }
    // Every other control reports its held state.
    const bool* held = std::get_if<bool>(&o);
    // Pause is sent without a payload, so it has to be handled above; here it would be dropped.
    if (!held) return;
    const bool b = *held;
    switch (ve) {
        case ViewEvent::Throttle:
            SetThrottle(b);
            break;
        case ViewEvent::Brake:
            SetBrakeState(b);
            break;
        case ViewEvent::Left:
            UseLeftController(b);
            break;
        case ViewEvent::Right:
            UseRightController(b);
            break;
        case ViewEvent::Full:
            UseFull(b);
            break;
        case ViewEvent::Horn:
            Play(MusicName::Car_Horn2);
            break;
        case ViewEvent::CameraChange:
            // b singles out the press; without it the release would call SetCameraParent a second
            // time.
            if (b && GameMgr::Instance) GameMgr::Instance->SetCameraParent();
            Play(MusicName::click);
            break;
        default:
            break;
    }
}

void GameViewPresenter::OnApplicationPause(bool paused) {
    // Returning to the app does not resume the run; only the interruption acts here.
    if (!paused) return;
    // A run that has ended has nothing to pause: its results stay on top.
    if (GameMgr* mgr = GameMgr::Instance; mgr && mgr->runEnded()) return;
    GameView* view = ViewComponent.get();
    engine::GameObject* panel = view ? view->Panel() : nullptr;
    // With the controls already hidden, as after an earlier Pause, a further interruption does not
    // run Pause again.
    if (!panel || !panel->activeInHierarchy()) return;
    Execute(ViewEvent::Pause, {});
}

void GameViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    if (GameMgr::Instance) GameMgr::Instance->SetGameState(GameState::PLAY);
    // Back from the pause screen: a run under way again.
    GameManager::SetGameState(GameStateQn::GAMEPLAY);
    // Sets normal speed whatever the scale was, so a stopped clock cannot carry over into the
    // drive.
    engine::Time::SetTimeScale(1);
}

void GameViewPresenter::UpdateFull(float f) {
    if (GameView* view = ViewComponent.get()) view->UpdateImgFull(f);
}

void GameViewPresenter::UseLeftController(bool b) {
    // Left and right are separate flags, so both can be true at once; nothing here weighs one
    // against the other.
    if (InputSystem* input = InputSystem::inputSystem) input->left = b;
}

void GameViewPresenter::UseRightController(bool b) {
    if (InputSystem* input = InputSystem::inputSystem) input->right = b;
}

void GameViewPresenter::SetBrakeState(bool b) {
    if (InputSystem* input = InputSystem::inputSystem) input->Brake(b);
}

void GameViewPresenter::SetThrottle(bool b) {
    // A button has no travel: full input while held, none from the release on.
    if (InputSystem* input = InputSystem::inputSystem) input->motorInput = b ? 1.0f : 0.0f;
}

void GameViewPresenter::UseFull(bool b) {
    if (GameMgr* mgr = GameMgr::Instance) {
        // Set first, so useFull already holds the new state while CarFull runs.
        mgr->useFull = b;
        mgr->CarFull(b);
    }
}
