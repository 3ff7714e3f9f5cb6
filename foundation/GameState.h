#pragma once
#include <cstdint>

/// Which screen is up. Screens set it when they show; no game decision reads it.
enum class GameState : std::int32_t {
    HOME = 0,
    CARSSELECT = 1,
    PAUSE = 2,
    OVER = 3,
    PLAY = 4,
    LEVEL = 5,
};
