#pragma once
#include "engine/core/Component.h"

/// A time-bonus volume of the Timer mode (its object carries the tag
/// "AddTime"): while a body is inside, the clock gains five seconds per
/// second and the HUD's clock turns green. Left 50 behind the car, it goes.
class AddTime : public engine::Component {
public:
    /// How far behind the car the volume may fall before it hides for good.
    static constexpr float KeepBehind = 50;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDisable() override;

private:
    void Leave();
    // A body is inside: a volume hidden with the car in it hears no exit of
    // its own, and must not leave the clock gaining.
    bool occupied_ = false;
};
