#include "host/GameImp.h"

#include "engine/log/Debug.h"

GameImp::~GameImp() {
    // Never leave the bridge pointing at a freed handler.
    if (gameInterface == this) SetInterface(nullptr);
}

void GameImp::Reward(const std::string& rewardItem) {
    HandleReward();
}

void GameImp::HandleReward() {
    // Not paid out yet: say so rather than let a watched video go unnoticed.
    engine::Debug::LogWarning("GameImp: reward received, but reward payout is not in place yet");
}
