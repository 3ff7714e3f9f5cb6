#include "foundation/PlayerManager.h"

#include <algorithm>
#include <climits>

namespace {
// Balances stay within what the profile can hold: a huge reward fills the
// purse to the top instead of wrapping round to a debt.
int Balance(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}
}  // namespace

PlayerManager::PlayerManager() {
    Instance = this;
}

PlayerManager::~PlayerManager() {
    if (Instance == this) Instance = nullptr;
}

void PlayerManager::AddCoins(int num) {
    player.SetCoins(Balance(static_cast<long long>(player.Coins()) + num));
}

bool PlayerManager::GetCoins(int num) {
    if (player.Coins() < num) return false;
    player.SetCoins(Balance(static_cast<long long>(player.Coins()) - num));
    return true;
}

void PlayerManager::AddTickets(int num) {
    player.SetTickets(Balance(static_cast<long long>(player.Tickets()) + num));
}

bool PlayerManager::GetTickets(int num) {
    if (player.Tickets() < num) return false;
    player.SetTickets(Balance(static_cast<long long>(player.Tickets()) - num));
    return true;
}

void PlayerManager::ResetInstance() {
    delete Instance;
}
