/*
 * Runs two forms of one panel that differ only in the yes/no buttons and the title. Store buttons
 * go out as events, while closing and quitting are done here.
 */
#include "screens/popups/ShareView.h"

#include "engine/device/Application.h"
#include "screens/popups/ShareViewPresenter.h"

void ShareView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<ShareViewPresenter>();
}

bool ShareView::HandButton(engine::GameObject* btn) {
    // A press the base handler reports as handled goes no further.
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (name == btnLeft) {
        Send(ViewEvent::Game1);
    } else if (name == btnRight) {
        Send(ViewEvent::Game2);
    } else if (name == btnClose || name == btnNo) {
        HidePanel();
    } else if (name == btnYes) {
        // Nothing to save here: every stored value is written when it changes.
        engine::Application::Quit();
    }
    return true;
}

void ShareView::ShowPanel() {
    ViewMono::ShowPanel();
    // Needed on each opening, because HideYesNo may have left the buttons off and the title at
    // MORE.
    ShowYesNo();
}

void ShareView::ShowYesNo() {
    SetButtonActive(btnYes, true);
    SetButtonActive(btnNo, true);
    SetText(txtTitle, QUIT);
}

void ShareView::HideYesNo() {
    SetButtonActive(btnYes, false);
    SetButtonActive(btnNo, false);
    SetText(txtTitle, MORE);
}
