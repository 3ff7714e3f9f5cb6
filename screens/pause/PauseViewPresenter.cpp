/*
 * Freezes a run when the pause screen opens, applies the choices made on it, and ends the pause by
 * resuming, restarting or quitting. ShowPanel stops time, holds the sound and fills the view from
 * the session and the settings. Events from the view then arrive in Execute, which stores a
 * setting first and applies it to the running game after that. ResumeGame and LoadScene are the
 * two ways out, and both release the held sound through EnableAudios, the first by way of
 * HidePanel.
 */
#include "screens/pause/PauseViewPresenter.h"

#include <variant>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "foundation/MusicName.h"
#include "foundation/SceneName.h"
#include "foundation/SetManager.h"
#include "host/AdsManager.h"
#include "host/GameDownload.h"
#include "host/GameManager.h"
#include "screens/hud/GameInfoViewPresenter.h"
#include "screens/hud/GameViewPresenter.h"
#include "screens/hud/RunMirror.h"
#include "screens/hud/RunScreens.h"
#include "screens/over/LeaderboardIds.h"
#include "screens/over/OverViewPresenter.h"
#include "screens/pause/MouseTiltSetting.h"
#include "session/GameMgr.h"
#include "session/InputSystem.h"
#include "session/LineCarControl.h"
#include "session/SoundManager.h"

namespace {

const char* OnOff(bool on) {
    return on ? "On" : "Off";
}

}  // namespace

void PauseViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    RunScreens::Install();
}

void PauseViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    SetManager* settings = SetManager::Instance;
    switch (ve) {
        case ViewEvent::LoadScene:
            if (const bool* quit = std::get_if<bool>(&o)) {
                // This way out does not pass through HidePanel, so the sound is released here
                // before the scene changes. A payload that is not a bool does nothing.
                EnableAudios();
                LoadScene(*quit);
            }
            break;
        case ViewEvent::Resume:
            ResumeGame();
            break;
        case ViewEvent::Sound:
            if (settings) {
                // The setting says whether the sound is muted and the label whether it is on,
                // hence the negation below: a mute that has just become true shows "Off".
                settings->SetSoundMute(!settings->SoundMute());
                if (PauseView* view = ViewComponent.get())
                    view->UpdateSound(OnOff(!settings->SoundMute()));
            }
            break;
        case ViewEvent::Mirrors:
            if (settings) {
                settings->UseMirrors(!settings->UseMirrors());
                if (PauseView* view = ViewComponent.get())
                    view->UpdateMirrors(OnOff(settings->UseMirrors()));
                settings->SetUseMirrors(settings->UseMirrors());
            }
            break;
        case ViewEvent::CameraChange:
            // Only the four anchors of a run are positions; the camera button's
            // wrap-around relies on the index never leaving them.
            if (const int* index = std::get_if<int>(&o);
                index && *index >= 0 && *index < GameMgr::CameraCount) {
                // The index goes to two places: the settings keep it as the stored choice, and
                // SetDefCamera moves the camera of the current run. With no settings manager the
                // camera still moves.
                if (settings) settings->SetCameraType(*index);
                SetDefCamera(*index);
            }
            break;
        case ViewEvent::ControlChange:
            if (const int* type = std::get_if<int>(&o)) {
                // The type must be stored before the next call, because SetDefController takes no
                // argument and reads it back from the settings.
                if (settings) settings->SetControlType(*type);
                SetDefController();
            }
            break;
        case ViewEvent::Rank:
            GameManager::submitScore(LeaderboardIds::Score, OverViewPresenter::Score());
            GameManager::ShowLeaderboardsRequested();
            break;
        case ViewEvent::Level:
            if (OverViewPresenter::EarnsBestScoreAchievement(OverViewPresenter::Score()))
                GameManager::unlockAchievement(LeaderboardIds::BestScoreAchievement);
            GameManager::ShowAchievementsRequested();
            break;
        case ViewEvent::Game1:
            GameManager::OpenDownload(GameDownload::game1);
            break;
        default:
            break;
    }
    // Placed after the switch so that it sounds for every event, drop-down changes and ignored
    // events included.
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayAudio(MusicName::click);
}

void PauseViewPresenter::ShowPanel() {
    // The continuation can run much later, once the interstitial is over. The weak reference makes
    // it do nothing if this presenter has been destroyed by then.
    engine::Weak<PauseViewPresenter> self(this);
    // Without a host the continuation runs right here, so the view is up
    // before the rest of the freeze; with one it waits for the interstitial.
    GameManager::GamePause([self] {
        if (PauseViewPresenter* p = self.get()) p->ShowPauseDelay();
    });
    GameMgr* mgr = GameMgr::Instance;
    if (mgr) mgr->SetGameState(GameState::PAUSE);
    engine::Time::SetTimeScale(0);
    // Paired with the SetCovered(false) in HidePanel.
    RunMirror::SetCovered(true);
    SetDefController();
    SetMirrorsAndSound();
    if (PauseView* view = ViewComponent.get()) {
        // Without a session manager the figures keep the text they had, and the camera drop-down
        // falls back to entry 0.
        if (mgr) view->UpdatePauseInfo(mgr->score, mgr->distance, mgr->miss, mgr->highSpeedAll);
        // A value that really changes reaches the handlers as a player's choice would.
        if (engine::Dropdown* camera = view->dropCamera.get())
            camera->SetValue(mgr ? mgr->currentCameraParentIndex : 0);
        if (engine::Dropdown* control = view->dropControl.get())
            control->SetValue(SetManager::Instance ? SetManager::Instance->ControlType() : 0);
    }
    // The world's sound holds where it is; the button source ignores the
    // hold, so the pause screen's own buttons still click.
    audios.clear();
    for (engine::AudioSource* source : engine::AudioSource::FindAll())
        audios.emplace_back(source);
    engine::AudioListener::SetPause(true);
}

// Calls the base class's ShowPanel on purpose: this class's own override would request the pause
// again instead of showing the view.
void PauseViewPresenter::ShowPauseDelay() {
    ViewPresenterMono::ShowPanel();
}

void PauseViewPresenter::HidePanel() {
    ViewPresenterMono::HidePanel();
    RunMirror::SetCovered(false);
    EnableAudios();
}

void PauseViewPresenter::EnableAudios() {
    engine::AudioListener::SetPause(false);
    // The list taken when the screen opened is dropped and gathered anew, so the loop works on the
    // sources the scene has now. It ends empty, which keeps no references into a scene about to be
    // unloaded.
    audios.clear();
    for (engine::AudioSource* source : engine::AudioSource::FindAll())
        audios.emplace_back(source);
    for (auto& weak : audios)
        if (engine::AudioSource* source = weak.get()) source->SetEnabled(true);
    audios.clear();
}

// HidePanel uncovers the mirror and releases the sound, then the two driving panels return, if
// they exist, and time runs again. The time scale is set back here and not in HidePanel, so
// closing the panel alone leaves the game standing still.
void PauseViewPresenter::ResumeGame() {
    HidePanel();
    if (GameInfoViewPresenter* info = GameInfoViewPresenter::Instance.get()) info->ShowPanel();
    if (GameViewPresenter* controls = GameViewPresenter::Instance.get()) controls->ShowPanel();
    engine::Time::SetTimeScale(1);
    AdsManager::HideBanner();
}

void PauseViewPresenter::LoadScene(bool b) {
    AdsManager::HideBanner();
    if (b) {
        // With no session manager to name the menu scene, the fixed garage name is used.
        engine::SceneManager::LoadScene(GameMgr::Instance ? GameMgr::Instance->garageName
                                                          : std::string(SceneName::Garage));
    } else {
        // Loading the active scene by its own name is what restarts the map.
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
    }
}

void PauseViewPresenter::SetDefCamera(int index) {
    GameMgr* mgr = GameMgr::Instance;
    // The range is checked here as well as in Execute, since this method is public. With four
    // anchors, 3 is the last index accepted and 4 is refused.
    if (!mgr || index < 0 || index >= GameMgr::CameraCount) return;
    mgr->SetCameraParent(index);
    mgr->currentCameraParentIndex = index;
}

// Type 0 is tilt, 1 buttons and 2 wheel; with no settings manager tilt is taken. Each setter
// changes two things that must agree, the car's wheelControl flag and the input system's
// controller.
void PauseViewPresenter::SetDefController() {
    switch (SetManager::Instance ? SetManager::Instance->ControlType() : 0) {
        case 0:
            SetTiltController();
            break;
        case 1:
            SetButtonController();
            break;
        case 2:
            SetWheelController();
            break;
        default:
            break;  // not a control type: the car and input stay as they are
    }
}

namespace {

// Only tilt clears the flag; buttons and wheel both set it, so the car alone cannot tell those two
// apart. Does nothing when there is no session or no car.
void SetWheelControl(bool on) {
    if (GameMgr* mgr = GameMgr::Instance)
        if (LineCarControl* car = mgr->lineCarControl.get()) car->wheelControl = on;
}

}  // namespace

void PauseViewPresenter::SetTiltController() {
    SetWheelControl(false);
    SetController(0);
}

void PauseViewPresenter::SetButtonController() {
    SetWheelControl(true);
    SetController(1);
}

void PauseViewPresenter::SetWheelController() {
    SetWheelControl(true);
    SetController(2);
}

void PauseViewPresenter::SetController(int type) {
    if (InputSystem* input = InputSystem::inputSystem) input->SwitchController(type);
}

// Changes no setting, only the labels. It needs both the settings and the view, so if either is
// absent the mouse label is left alone too.
void PauseViewPresenter::SetMirrorsAndSound() {
    SetManager* settings = SetManager::Instance;
    PauseView* view = ViewComponent.get();
    if (!settings || !view) return;
    view->UpdateSound(OnOff(!settings->SoundMute()));
    view->UpdateMirrors(OnOff(settings->UseMirrors()));
    MouseTiltSetting::ShowOn(*view);
}
