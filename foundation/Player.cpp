#include "foundation/Player.h"

#include <algorithm>
#include <climits>

#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"

namespace {

void Write(const std::string& key, int value) {
    engine::Storage::Prefs().SetInt(key, value);
}
int Read(const std::string& key, int def) {
    return engine::Storage::Prefs().GetInt(key, def);
}
// A damaged profile must not hand the game a debt or a claim count the
// calendar does not have; such values are brought into range and logged.
int ReadWithin(const std::string& key, int def, int lo, int hi) {
    int v = Read(key, def);
    if (v >= lo && v <= hi) return v;
    int kept = std::clamp(v, lo, hi);
    engine::Debug::LogWarning("Player: stored '{}' is {}, outside {} to {}; using {}", key, v, lo,
                              hi, kept);
    return kept;
}

}  // namespace

Player::Player() : curLevel(1) {
    coins = ReadWithin(STR_COINS, 1000, 0, INT_MAX);
    signDay = ReadWithin(STR_SGIN, 0, 0, SignDays);
    tickets = ReadWithin(STR_TICKETS, 10, 0, INT_MAX);
    year = Read(STR_YEAR, 2017);
    month = Read(STR_MOU, 5);
    day = Read(STR_DAY, 31);
    hour = Read(STR_HOU, 15);
    minute = Read(STR_MIN, 17);
    second = Read(STR_SCE, 0);
    score0 = ReadWithin(ScoreKey(0), 0, 0, INT_MAX);
    score1 = ReadWithin(ScoreKey(1), 0, 0, INT_MAX);
    score2 = ReadWithin(ScoreKey(2), 0, 0, INT_MAX);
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
