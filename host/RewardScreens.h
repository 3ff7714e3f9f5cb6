#pragma once

/// The screens a watched rewarded video changes, as the reward handler sees
/// them: in a driving scene the HUD panels and the game-over screen, in the
/// menu scene the coin displays of the garage and the map screen. Every call
/// on this base does nothing, which is how a scene without those screens
/// behaves; the screens install an implementation that forwards to their
/// presenters' Instance (GameImp::SetScreens).
class RewardScreens {
public:
    virtual ~RewardScreens() = default;

    /// Shows the in-game information panel.
    virtual void ShowGameInfo() {}
    /// Shows the in-game controls (which also sets the play state and time scale 1).
    virtual void ShowGameControl() {}
    /// Hides the game-over screen.
    virtual void HideOver() {}
    /// Refreshes the garage's coin display.
    virtual void UpdateGarageCoins() {}
    /// Refreshes the map screen's coin display.
    virtual void UpdateMapCoins() {}
};
