/*
 * Restores the starting values, which must match the initialisers in GameQn.h.
 */
#include "host/GameQn.h"

void GameQn::ResetForTests() {
    packageName = "test";
    gameState = GameStateQn::MENU;
}
