#pragma once

/// The controls a player works during a run, as the built-in driver sees
/// them: pedals, steering buttons and the boost button. Each call says
/// whether the control is held this frame.
class DriverControls {
public:
    virtual ~DriverControls() = default;
    virtual void Throttle(bool held) = 0;
    virtual void Brake(bool held) = 0;
    virtual void SteerLeft(bool held) = 0;
    virtual void SteerRight(bool held) = 0;
    virtual void Boost(bool held) = 0;
    /// Lets go of everything (between runs, when the car is gone).
    void ReleaseAll() {
        Throttle(false);
        Brake(false);
        SteerLeft(false);
        SteerRight(false);
        Boost(false);
    }
};
