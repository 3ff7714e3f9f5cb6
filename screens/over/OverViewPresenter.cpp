/*
 * Carries the game-over screen's button events to the host, the ad manager and the session, and
 * passes the run's figures on to the view. Execute deals with one event at a time and keeps
 * nothing between them. The leaderboard and achievement branches both start from Score(), which
 * picks the player's value by the type of the current map.
 */
#include "screens/over/OverViewPresenter.h"

#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "host/AdsManager.h"
#include "host/GameDownload.h"
#include "host/GameManager.h"
#include "screens/hud/RunScreens.h"
#include "screens/over/LeaderboardIds.h"
#include "session/GameMgr.h"

void OverViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    RunScreens::Install();
}

void OverViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    switch (ve) {
        case ViewEvent::Rate:
            GameManager::RateGame();
            break;
        case ViewEvent::Share:
            GameManager::ShareOther();
            break;
        case ViewEvent::Rank:
            GameManager::submitScore(LeaderboardIds::Score, Score());
            GameManager::ShowLeaderboardsRequested();
            break;
        case ViewEvent::Achievement:
            // With the threshold at 5, a best score of 5 unlocks and 4 does not. The -1 of a mode
            // that keeps no score falls below it too, and the list opens either way.
            if (EarnsBestScoreAchievement(Score()))
                GameManager::unlockAchievement(LeaderboardIds::BestScoreAchievement);
            GameManager::ShowAchievementsRequested();
            break;
        case ViewEvent::FreeCoins:
            WatchVideo();
            break;
        case ViewEvent::Game3:
            GameManager::OpenDownload(GameDownload::game1);
            break;
        case ViewEvent::Restart:
            AdsManager::HideBanner();
            if (GameMgr::Instance) GameMgr::Instance->StartGame();
            break;
        default:
            break;
    }
}

void OverViewPresenter::UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss,
                                       float highspeed) {
    if (OverView* view = ViewComponent.get())
        view->UpdateOverInfo(score, coins, hightScore, dis, miss, highspeed);
}

void OverViewPresenter::Show() {
    // Show2 goes straight to the results, while the view's own Show() would bring up the crash
    // panel with its offer to continue.
    if (OverView* view = ViewComponent.get()) view->Show2();
}

int OverViewPresenter::Score() {
    MapManager* maps = MapManager::Instance;
    PlayerManager* players = PlayerManager::Instance;
    if (!maps || !maps->currentMap || !players) return -1;
    const Player& p = players->player;
    switch (maps->currentMap->type) {
        case Map::Type::One:
            return p.Score0();
        case Map::Type::Two:
            return p.Score1();
        case Map::Type::Timer:
            return p.Score2();
        default:
            return -1;
    }
}

void OverViewPresenter::WatchVideo() {
    AdsManager::ShowRewardAds();
}
