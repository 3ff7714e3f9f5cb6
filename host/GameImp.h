#pragma once
#include <functional>
#include <memory>
#include <string>

#include "foundation/SceneName.h"
#include "host/GameInterface.h"
#include "host/RewardScreens.h"

/// The reward handler the boot object installs: a reward continues the
/// crashed run in a driving scene and pays coins in the menu scene.
class GameImp : public GameInterface {
public:
    /// Coins a rewarded video pays in the menu scene.
    static constexpr int RewardCoins = 2000;
    /// The menu scene; a reward anywhere else continues the run.
    static constexpr const char* MenuScene = SceneName::Garage;

    ~GameImp() override;
    /// The item text is not looked at.
    void Reward(const std::string& rewardItem) override;

    /// Installs the screens a reward changes; nullptr goes back to none.
    static void SetScreens(std::shared_ptr<RewardScreens> screens);
    static RewardScreens& Screens();

    /// Shows one line in the current scene's tip, when it has one.
    using TipLine = std::function<void(const std::string&)>;
    /// Installs the tip a reward paid in the menu scene speaks through; the
    /// tip presenter installs it as it wakes. An empty one shows nothing.
    static void SetTip(TipLine tip);
};
