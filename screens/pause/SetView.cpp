/*
 * Handles the settings window's clicks and texts. The mouse switch is dealt with on the spot and
 * the close button hides the window, while sound and mirrors are sent as events to
 * SetViewPresenter, which stores the change and writes the new label back through the Update
 * methods.
 */
#include "screens/pause/SetView.h"

#include "engine/log/Debug.h"
#include "screens/pause/MouseTiltSetting.h"
#include "screens/pause/SetViewPresenter.h"
#include "screens/pause/SettingsDropdowns.h"

void SetView::Awake() {
    ViewMono::Awake();
    // Each scene's settings screen hands the desktop's mouse setting to the input.
    MouseTiltSetting::Apply();
    SettingsDropdowns::Bind(*this, dropCamera.get(), dropControl.get());
    gameObject()->AddComponent<SetViewPresenter>();
}

bool SetView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (MouseTiltSetting::HandButton(*this, name)) return true;
    if (name == btnSound) {
        Send(ViewEvent::Sound);
    } else if (name == btnMirrors) {
        Send(ViewEvent::Mirrors);
    } else if (name == btnClose) {
        HidePanel();
    }
    return true;
}

// The window and the panel inside it are activated separately. If the panel is missing, the error
// is logged and the window stays open.
void SetView::ShowSetWindow() {
    ShowPanel();
    if (engine::Image* panel = GetImage(imgSet))
        panel->gameObject()->SetActive(true);
    else
        engine::Debug::LogError("{}: the settings window has no panel '{}'", gameObject()->name,
                                imgSet);
}

void SetView::UpdateSound(const std::string& text) {
    SetText(txtSound, text);
}

void SetView::UpdateMirrors(const std::string& text) {
    SetText(txtMirrors, text);
}
