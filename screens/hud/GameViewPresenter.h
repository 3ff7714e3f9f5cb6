#pragma once
#include "screens/framework/ViewPresenterMono.h"
#include "screens/hud/GameView.h"

/// Hands the held state of the driving controls straight to the player car's
/// input and to the session manager, and opens the pause screen.
class GameViewPresenter : public ViewPresenterMono<GameViewPresenter, GameView> {
public:
    /// Subscribes to the view and lets the run reach the driving scene's screens.
    void InitPanel() override;
    void Execute(ViewEvent ve, const ViewPayload& o) override;
    /// Shows the controls; the run goes on (play state, time scale 1).
    void ShowPanel() override;
    /// The game went to the background (the window lost its focus) while
    /// the controls were up: the run pauses as if the pause button was pressed.
    void OnApplicationPause(bool paused) override;

    /// The car's boost reserve for the gauge (full at 10).
    void UpdateFull(float f);
    /// Steering buttons held (buttons layout).
    void UseLeftController(bool b);
    void UseRightController(bool b);
    /// Brake pedal held (also switches the brake lights).
    void SetBrakeState(bool b);
    /// Throttle pedal held: full throttle, else none.
    void SetThrottle(bool b);
    /// Boost button held: boost while the reserve lasts.
    void UseFull(bool b);
};
