#pragma once
#include "engine/core/GameObject.h"
#include "screens/framework/ViewMono.h"

/// The main menu of the garage scene: play, settings, the leaderboard and
/// achievements, rating, sharing, free coins, more games, a promoted game
/// and the way out of the game.
class MenuView : public ViewMono {
public:
    static constexpr const char* btnMore = "btnMore";
    static constexpr const char* btnPlay = "btnPlay";
    static constexpr const char* btnExit = "btnExit";
    static constexpr const char* btnRate = "btnRate";
    static constexpr const char* btnShare = "btnShare";
    static constexpr const char* btnRank = "btnRank";
    static constexpr const char* btnLevel = "btnLevel";
    static constexpr const char* btnSet = "btnSet";
    static constexpr const char* btnGetFree = "btnGetFree";
    static constexpr const char* btnGame1 = "btnGame1";

    /// The menu is where the game comes back to after a run, so it restarts
    /// the clock in case the run was left frozen.
    void InitPanel() override;
    /// Adds the presenter only now, on the first frame, so every other screen
    /// of the scene has registered its Instance before the menu decides
    /// whether it or the garage opens.
    void Start() override;
    bool HandButton(engine::GameObject* btn) override;
};
