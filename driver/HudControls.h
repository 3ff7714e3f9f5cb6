#pragma once
#include <string>
#include <vector>

#include "driver/DriverControls.h"
#include "driver/Finger.h"
#include "driver/InputSystemControls.h"
#include "screens/controls/ControlKeys.h"

/// Works the run's controls through the on-screen HUD, one finger per
/// control, as a player's fingers would. Where a scene has no HUD the
/// controls go to the input system directly.
class HudControls : public DriverControls {
public:
    void Throttle(bool held) override;
    void Brake(bool held) override;
    void SteerLeft(bool held) override;
    void SteerRight(bool held) override;
    void Boost(bool held) override;

private:
    struct Control {
        Finger finger;
        std::vector<std::string> widgets;
    };
    /// Presses or lifts; false when the HUD has none of the widgets.
    static bool Hold(Control& c, bool held);

    Control throttle_{Finger(2001), ControlKeys::WidgetsOf(ControlAction::Throttle)};
    Control brake_{Finger(2002), ControlKeys::WidgetsOf(ControlAction::Brake)};
    Control left_{Finger(2003), ControlKeys::WidgetsOf(ControlAction::SteerLeft)};
    Control right_{Finger(2004), ControlKeys::WidgetsOf(ControlAction::SteerRight)};
    Control boost_{Finger(2005), ControlKeys::WidgetsOf(ControlAction::Boost)};
    InputSystemControls direct_;
};
