#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class LineCarControl;
class SteeringWheel;

/// Turns the chosen control type (tilting the phone, on-screen steering
/// buttons or the on-screen wheel) and the on-screen pedals into steering,
/// throttle and brake, and hands them to the car on every physics step.
/// Input values are written per frame and consumed by the fixed step.
class InputSystem : public engine::Component {
public:
    /// The live instance; set when it wakes, cleared when it is destroyed.
    static inline InputSystem* inputSystem = nullptr;

    /// The driven car (set when the run is set up).
    engine::Weak<LineCarControl> lineCarControl;
    /// Throttle: 1 while the pedal is held (written by the HUD).
    float motorInput = 0;
    /// Steering, -1 (full left) to 1 (full right).
    float steerInput = 0;
    /// 1 while the brake pedal is held.
    int handBrake = 0;
    /// Steering buttons held (written by the HUD).
    bool left = false;
    bool right = false;
    /// The active control type; at most one is set.
    bool accelInput = false;
    bool arrowInput = false;
    bool sWheelControl = false;
    /// The HUD groups of the tilt, buttons and wheel layouts (authored).
    engine::Weak<engine::GameObject> gControll, aControll, wControll;
    /// The on-screen wheel (authored).
    engine::Weak<SteeringWheel> steeringWheel;
    /// Tilt gain.
    float accelSensibility = 10;
    /// Tilt smoothing time, seconds.
    float accelSmooth = 0.5f;
    /// Smoothed device acceleration, g.
    engine::Vec3 curAc;
    /// Last tilt steering value.
    float GetAxisH = 0;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    /// Selects the control type: 0 tilt, 1 buttons, 2 wheel; any other value
    /// leaves no type active, so the steering keeps its last value.
    void SwitchController(int i);
    /// Brake pedal held (true) or released; also switches the brake lights.
    void Brake(bool state);
};
