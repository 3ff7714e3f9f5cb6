#pragma once
#include <string>

#include "host/GameStateQn.h"

/// What the host bridge knows about the game: its store package id and the
/// state last notified.
class GameQn {
public:
    /// The game's store package id; the boot object registers the real one.
    static inline std::string packageName = "test";
    static inline GameStateQn gameState = GameStateQn::MENU;

    /// Back to the values of a fresh process (tests).
    static void ResetForTests();
};
