/*
 * Replaces the handler pointer; the previous handler is not deleted here.
 */
#include "host/GameInterface.h"

void GameInterface::SetInterface(GameInterface* instance) {
    gameInterface = instance;
}
