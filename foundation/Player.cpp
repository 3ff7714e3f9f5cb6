#include "foundation/Player.h"

#include "engine/storage/Storage.h"

namespace {

void Write(const std::string& key, int value) {
    engine::Storage::Prefs().SetInt(key, value);
}
int Read(const std::string& key, int def) {
    return engine::Storage::Prefs().GetInt(key, def);
}

}  // namespace

Player::Player() : curLevel(1) {
    coins = Read(STR_COINS, 1000);
    signDay = Read(STR_SGIN, 0);
    tickets = Read(STR_TICKETS, 10);
    year = Read(STR_YEAR, 2017);
    month = Read(STR_MOU, 5);
    day = Read(STR_DAY, 31);
    hour = Read(STR_HOU, 15);
    minute = Read(STR_MIN, 17);
    second = Read(STR_SCE, 0);
    score0 = Read(ScoreKey(0), 0);
    score1 = Read(ScoreKey(1), 0);
    score2 = Read(ScoreKey(2), 0);
}

std::string Player::ScoreKey(int mode) {
    return STR_TYPESCORE + std::to_string(mode);
}

void Player::SetCoins(int value) {
    coins = value;
    Write(STR_COINS, value);
    // Coins are what the player pays with: they must not be lost if the
    // process dies before the next save.
    engine::Storage::Prefs().Save();
}

void Player::SetTickets(int value) {
    tickets = value;
    Write(STR_TICKETS, value);
}

void Player::SetSignDay(int value) {
    signDay = value;
    Write(STR_SGIN, value);
}

void Player::SetYear(int value) {
    year = value;
    Write(STR_YEAR, value);
}

void Player::SetMonth(int value) {
    month = value;
    Write(STR_MOU, value);
}

void Player::SetDay(int value) {
    day = value;
    Write(STR_DAY, value);
}

void Player::SetHour(int value) {
    hour = value;
    Write(STR_HOU, value);
}

void Player::SetMinute(int value) {
    minute = value;
    Write(STR_MIN, value);
}

void Player::SetSecond(int value) {
    second = value;
    Write(STR_SCE, value);
}

void Player::SetScore0(int value) {
    score0 = value;
    Write(ScoreKey(0), value);
}

void Player::SetScore1(int value) {
    score1 = value;
    Write(ScoreKey(1), value);
}

void Player::SetScore2(int value) {
    score2 = value;
    Write(ScoreKey(2), value);
}
