#pragma once
#include "host/RewardScreens.h"

/// The menu scene's screens as the reward handler reaches them: a rewarded
/// video watched from the menu, the garage or the map screen refreshes the
/// coins shown by the garage and the map screen of the current scene.
class MenuScreens : public RewardScreens {
public:
    /// Installs the forwarding with the reward handler unless it already
    /// uses it; the menu calls this as it starts.
    static void Install();

    void UpdateGarageCoins() override;
    void UpdateMapCoins() override;
};
