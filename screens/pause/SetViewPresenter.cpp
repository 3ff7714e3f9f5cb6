/*
 * Shows the stored settings in the settings window and stores each change made there. ShowSeting
 * fills the view from SetManager; afterwards the view's events reach Execute, which flips or
 * replaces one stored value and, for the two switches, rewrites the label.
 */
#include "screens/pause/SetViewPresenter.h"

#include <variant>

#include "foundation/SetManager.h"
#include "screens/pause/MouseTiltSetting.h"
#include "session/GameMgr.h"
#include "session/SoundManager.h"

void SetViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    // Until this has run setView is empty, and ShowSeting returns without opening anything.
    setView = ViewComponent;
}

void SetViewPresenter::ShowSeting() {
    SetView* view = setView.get();
    if (!view) return;
    view->ShowSetWindow();
    SetManager* settings = SetManager::Instance;
    // The window is already open at this point, so without a settings manager it appears with the
    // labels and choices it had before.
    if (!settings) return;
    view->UpdateSound(settings->SoundMute() ? "Off" : "On");
    view->UpdateMirrors(settings->UseMirrors() ? "On" : "Off");
    MouseTiltSetting::ShowOn(*view);
    if (engine::Dropdown* camera = view->dropCamera.get()) camera->SetValue(settings->CameraType());
    if (engine::Dropdown* control = view->dropControl.get())
        control->SetValue(settings->ControlType());
}

void SetViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    SetManager* settings = SetManager::Instance;
    SetView* view = setView.get();
    if (!settings) return;
    switch (ve) {
        case ViewEvent::Sound:
            settings->SetSoundMute(!settings->SoundMute());
            if (view) view->UpdateSound(settings->SoundMute() ? SetView::off : SetView::on);
            // Called after the mute has been stored, and for switching on as well as off.
            if (SoundManager* sounds = SoundManager::Instance) sounds->PlayBGM();
            break;
        case ViewEvent::Mirrors:
            settings->UseMirrors(!settings->UseMirrors());
            if (view) view->UpdateMirrors(settings->UseMirrors() ? SetView::on : SetView::off);
            break;
        case ViewEvent::CameraChange:
            // A payload that is not an int, or an index outside the run's anchors, is dropped and
            // the stored position stays.
            if (const int* index = std::get_if<int>(&o);
                index && *index >= 0 && *index < GameMgr::CameraCount)
                settings->SetCameraType(*index);
            break;
        case ViewEvent::ControlChange:
            if (const int* type = std::get_if<int>(&o)) settings->SetControlType(*type);
            break;
        default:
            break;
    }
}
