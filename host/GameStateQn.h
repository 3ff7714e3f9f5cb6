#pragma once

/// Where the game is, as the host bridge reports it (the house-ad overlay
/// reads it to decide what may be drawn over the screen).
enum class GameStateQn : int {
    NONE = 0,
    MENU = 1,
    EXIT = 2,
    PAUSE = 3,
    GAMEPLAY = 4,
    GAMEOVER = 5,
    MORE = 6,
};
