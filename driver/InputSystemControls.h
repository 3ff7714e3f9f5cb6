#pragma once
#include "driver/DriverControls.h"

/// Works the controls the way the on-screen pedals and buttons do: by
/// writing the input system's throttle, brake and steering-button state
/// and pressing the boost through the session manager.
class InputSystemControls : public DriverControls {
public:
    void Throttle(bool held) override;
    void Brake(bool held) override;
    void SteerLeft(bool held) override;
    void SteerRight(bool held) override;
    void Boost(bool held) override;

private:
    bool braking_ = false;
    bool boosting_ = false;
};
