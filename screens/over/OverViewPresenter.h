#pragma once
#include "screens/framework/ViewPresenterMono.h"
#include "screens/over/OverView.h"

/// Shows the settled run and acts on the game-over screen's buttons. The run
/// is settled by the session manager before the screen opens; nothing stored
/// changes here.
class OverViewPresenter : public ViewPresenterMono<OverViewPresenter, OverView> {
public:
    /// The lowest best score that earns the best-score achievement.
    static constexpr int BestScoreAchievementAt = 5;

    /// Subscribes to the view and lets the run reach the driving scene's screens.
    void InitPanel() override;
    void Execute(ViewEvent ve, const ViewPayload& o) override;

    void UpdateOverInfo(int score, int coins, int hightScore, float dis, float miss,
                        float highspeed);
    /// Time-out ending: the results panel at once.
    void Show();
    /// The player's best score in the current map's mode; -1 in a mode that
    /// keeps none (or with no map chosen).
    static int Score();
    /// Whether a best score earns the best-score achievement.
    static bool EarnsBestScoreAchievement(int best) { return best >= BestScoreAchievementAt; }
    /// Continue the crashed run for a rewarded video.
    void WatchVideo();
};
