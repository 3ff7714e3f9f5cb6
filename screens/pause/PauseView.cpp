/*
 * Routes the pause screen's clicks and writes its texts. A click goes to the base view first, then
 * to the mouse switch, and is then matched by name: the yes/no and settings panels are opened and
 * closed right here, while the remaining buttons become events that PauseViewPresenter acts on.
 * Labels and figures come back from the presenter through the Update methods.
 */
#include "screens/pause/PauseView.h"

#include "engine/log/Debug.h"
#include "screens/framework/NumberFormat.h"
#include "screens/pause/MouseTiltSetting.h"
#include "screens/pause/PauseViewPresenter.h"
#include "screens/pause/SettingsDropdowns.h"

void PauseView::Awake() {
    ViewMono::Awake();
    // Each scene's settings screen hands the desktop's mouse setting to the input.
    MouseTiltSetting::Apply();
    SettingsDropdowns::Bind(*this, dropCamera.get(), dropControl.get());
    gameObject()->AddComponent<PauseViewPresenter>();
}

bool PauseView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (MouseTiltSetting::HandButton(*this, name)) return true;
    if (name == btnResume) {
        Send(ViewEvent::Resume);
    } else if (name == btnShowQuit) {
        ShowQuit();
    } else if (name == btnNoQuit) {
        BtnNoQuit();
    } else if (name == btnYesQuit) {
        // The payload picks the way out: true quits to the menu scene, while the false sent for
        // btnYesRestart loads the running scene again.
        Send(ViewEvent::LoadScene, true);
    } else if (name == btnShowRestart) {
        ShowRestart();
    } else if (name == btnNoRestart) {
        BtnNoRestart();
    } else if (name == btnYesRestart) {
        Send(ViewEvent::LoadScene, false);
    } else if (name == btnShowSet) {
        ShowSet();
    } else if (name == btnCloseSet) {
        BtnCloseSet();
    } else if (name == btnSound) {
        Send(ViewEvent::Sound);
    } else if (name == btnMirrors) {
        Send(ViewEvent::Mirrors);
    } else if (name == btnRank) {
        Send(ViewEvent::Rank);
    } else if (name == btnLevel) {
        Send(ViewEvent::Level);
    } else if (name == btnTG) {
        Send(ViewEvent::Game1);
    }
    // A name that matches no branch ends here too, so every click counts as handled.
    return true;
}

// A panel the content lacks is logged under this object's name and otherwise passed over, so the
// rest of the screen keeps working.
void PauseView::SetPanel(const char* key, bool shown) {
    if (engine::Image* panel = GetImage(key))
        panel->gameObject()->SetActive(shown);
    else
        engine::Debug::LogError("{}: the pause screen has no panel '{}'", gameObject()->name, key);
}

void PauseView::ShowQuit() {
    SetPanel(imgQuit, true);
}

void PauseView::ShowRestart() {
    SetPanel(imgRestart, true);
}

void PauseView::ShowSet() {
    SetPanel(imgSet, true);
}

void PauseView::BtnNoQuit() {
    SetPanel(imgQuit, false);
}

void PauseView::BtnNoRestart() {
    SetPanel(imgRestart, false);
}

void PauseView::BtnCloseSet() {
    SetPanel(imgSet, false);
}

void PauseView::UpdateSound(const std::string& text) {
    SetText(txtSound, text);
}

void PauseView::UpdateMirrors(const std::string& text) {
    SetText(txtMirrors, text);
}

// Units are joined on without a space, after one decimal: a distance of 2.5 reads "2.5KM" and a
// high-speed time of 14 reads "14.0SEC".
void PauseView::UpdatePauseInfo(int score, float dis, int miss, float high) {
    SetText(txtScore, NumberFormat::Int(score));
    SetText(txtDistance, NumberFormat::Fixed(dis, 1) + "KM");
    SetText(txtMiss, NumberFormat::Int(miss));
    SetText(txtHightSpeed, NumberFormat::Fixed(high, 1) + "SEC");
}
