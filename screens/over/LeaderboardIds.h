#pragma once

/// The host's leaderboard and achievement identifiers the screens report to.
/// They are the game's registration with the leaderboard service, the same
/// in every screen that submits a score.
struct LeaderboardIds {
    /// The score leaderboard.
    static constexpr const char* Score = "CgkI_carrun_score";
    /// Unlocked by a best score of 5 or more in the current mode.
    static constexpr const char* BestScoreAchievement = "CgkI_carrun_best5";
};
