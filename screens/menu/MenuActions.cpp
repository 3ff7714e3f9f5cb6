/*
 * Carries out the events that need nothing from the screen they came from and returns false for
 * the others, so a presenter can use it as the fallback of its own switch. MenuViewPresenter calls
 * it that way.
 */
#include "screens/menu/MenuActions.h"

#include <algorithm>

#include "foundation/PlayerManager.h"
#include "host/AdsManager.h"
#include "host/GameManager.h"
#include "screens/over/LeaderboardIds.h"
#include "screens/pause/SetViewPresenter.h"

bool HandleMenuAction(ViewEvent ve) {
    PlayerManager* pm = PlayerManager::Instance;
    switch (ve) {
        case ViewEvent::Set:
            if (SetViewPresenter* set = SetViewPresenter::Instance.get()) set->ShowSeting();
            return true;
        case ViewEvent::Rank: {
            int best = 0;
            // The highest of the three records counts: 120, 340 and 90 submit 340. Without a
            // player manager 0 is submitted.
            if (pm)
                best = std::max({pm->player.Score0(), pm->player.Score1(), pm->player.Score2()});
            GameManager::submitScore(LeaderboardIds::Score, best);
            GameManager::ShowLeaderboardsRequested();
            return true;
        }
        case ViewEvent::Level:
            // The score is submitted before the achievements are requested, the same order as for
            // the leaderboard above.
            GameManager::submitScore(LeaderboardIds::Score, pm ? pm->player.Score0() : 0);
            GameManager::ShowAchievementsRequested();
            return true;
        case ViewEvent::Rate:
            GameManager::RateGame();
            return true;
        case ViewEvent::Share:
            GameManager::ShareOther();
            return true;
        case ViewEvent::FreeCoins:
            AdsManager::ShowRewardAds();
            return true;
        default:
            return false;
    }
}
