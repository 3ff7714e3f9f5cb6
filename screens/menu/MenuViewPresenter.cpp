#include "screens/menu/MenuViewPresenter.h"

#include <algorithm>

#include "foundation/GameState.h"
#include "foundation/MusicName.h"
#include "foundation/PlayerManager.h"
#include "host/AdsManager.h"
#include "host/GameDownload.h"
#include "host/GameManager.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/menu/MenuActions.h"
#include "screens/menu/MenuScreens.h"
#include "screens/over/LeaderboardIds.h"
#include "screens/pause/SetViewPresenter.h"
#include "screens/popups/ShareViewPresenter.h"
#include "session/GameMgr.h"
#include "session/SoundManager.h"

void MenuViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    MenuScreens::Install();
    if (GameMgr* mgr = GameMgr::Instance) mgr->SetGameState(GameState::HOME);
    ShowPanel();
}

void MenuViewPresenter::ShowPanel() {
    GameMgr* mgr = GameMgr::Instance;
    // Without a session manager there has been no run, so it is a fresh start.
    if (!mgr || mgr->menuBack) {
        ViewPresenterMono::ShowPanel();
    } else if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) {
        garage->ShowPanel();
    }
    GameManager::GameStart();
}

void MenuViewPresenter::Execute(ViewEvent ve, const ViewPayload&) {
    switch (ve) {
        case ViewEvent::Next:
            if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) garage->ShowPanel();
            break;
        case ViewEvent::MoreGame:
            AdsManager::ShowFullAds([] { AdsManager::ShowAdsQn(); }, true);
            break;
        case ViewEvent::Exit:
            AdsManager::ShowAdsExitQn();
            // The exit dialog is the host's; without one (the desktop) the
            // game's own quit question stands in, or there would be no way out.
            if (GameManager::HostAbsent())
                if (ShareViewPresenter* quit = ShareViewPresenter::Instance.get())
                    quit->ShowPanel();
            break;
        case ViewEvent::Game1:
            GameManager::OpenDownload(GameDownload::game1);
            break;
        default:
            HandleMenuAction(ve);
            break;
    }
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayAudio(MusicName::click);
}
