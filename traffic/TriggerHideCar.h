#pragma once
#include "engine/core/Component.h"

/// The return volume behind the player: traffic cars that reach it go back to
/// the pool, and add-time pickups left behind are hidden.
class TriggerHideCar : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
