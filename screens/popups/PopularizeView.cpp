/*
 * Turns the pop-up's two buttons into a close or a Game3 event, which the presenter added in Awake
 * answers.
 */
#include "screens/popups/PopularizeView.h"

#include "foundation/MusicName.h"
#include "screens/popups/PopularizeViewPresenter.h"
#include "session/SoundManager.h"

void PopularizeView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<PopularizeViewPresenter>();
}

bool PopularizeView::HandButton(engine::GameObject* btn) {
    const std::string& name = btn->name;
    if (name == btnClose)
        HidePanel();
    else if (name == btnGame3)
        Send(ViewEvent::Game3);
    // A name that matches neither button also gets here and counts as handled.
    if (SoundManager::Instance) SoundManager::Instance->PlayAudio(MusicName::click);
    return true;
}
