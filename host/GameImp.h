#pragma once
#include <string>

#include "host/GameInterface.h"

/// The reward handler the boot object installs: a reward continues the
/// crashed run in a driving scene and pays coins in the menu scene.
class GameImp : public GameInterface {
public:
    ~GameImp() override;
    /// The item text is not looked at.
    void Reward(const std::string& rewardItem) override;

private:
    /// Pays out one reward; completed together with the rest of the bridge.
    void HandleReward();
};
