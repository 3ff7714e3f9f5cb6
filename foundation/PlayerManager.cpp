#include "foundation/PlayerManager.h"

PlayerManager::PlayerManager() {
    Instance = this;
}

PlayerManager::~PlayerManager() {
    if (Instance == this) Instance = nullptr;
}

void PlayerManager::AddCoins(int num) {
    player.SetCoins(player.Coins() + num);
}

bool PlayerManager::GetCoins(int num) {
    if (player.Coins() < num) return false;
    player.SetCoins(player.Coins() - num);
    return true;
}

void PlayerManager::AddTickets(int num) {
    player.SetTickets(player.Tickets() + num);
}

bool PlayerManager::GetTickets(int num) {
    if (player.Tickets() < num) return false;
    player.SetTickets(player.Tickets() - num);
    return true;
}

void PlayerManager::ResetInstance() {
    delete Instance;
}
