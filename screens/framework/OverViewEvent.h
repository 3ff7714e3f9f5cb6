#pragma once

/// Events of the game-over screen, declared beside ViewEvent. The screen
/// itself raises ViewEvent values; this list is kept for its vocabulary.
enum class OverViewEvent : int {
    Restart = 0,
    Achievement = 1,
    Menu = 2,
    Free = 3,
    Cancel = 4,
    Rank = 5,
    TG = 6,
    Rate = 7,
    Share = 8,
};
