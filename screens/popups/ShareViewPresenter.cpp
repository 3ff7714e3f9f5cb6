/*
 * Turns the pop-up's store events into downloads and opens its more-games form.
 */
#include "screens/popups/ShareViewPresenter.h"

#include "engine/log/Debug.h"
#include "foundation/MusicName.h"
#include "host/GameDownload.h"
#include "host/GameManager.h"
#include "session/SoundManager.h"

void ShareViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    shareView = ViewComponent;
}

void ShareViewPresenter::ShowPanelAndMore() {
    ShowPanel();
    // The order matters: ShareView::ShowPanel lays out the quit form, so HideYesNo has to run
    // after it to take the yes/no buttons and the title away again.
    if (ShareView* view = shareView.get()) view->HideYesNo();
}

void ShareViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    switch (ve) {
        case ViewEvent::Game1:
            GameManager::OpenDownload(GameDownload::game1);
            break;
        case ViewEvent::Game2:
            GameManager::OpenDownload(GameDownload::game2);
            break;
        default:
            // Only the two store buttons raise events here; anything else is
            // mis-wired content, reported and left alone.
            engine::Debug::LogError("ShareViewPresenter: event {} is out of range",
                                    static_cast<int>(ve));
            // Returning instead of breaking skips the click below, so only a store event is heard.
            return;
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayAudio(MusicName::click);
}
