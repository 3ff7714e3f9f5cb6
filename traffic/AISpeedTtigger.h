#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarAI;

/// A zone on a traffic car: every traffic car inside it
/// speeds the car up by 4 m/s each second.
class AISpeedTtigger : public engine::Component {
public:
    /// The car's CarAI, on this zone's parent object.
    engine::Weak<CarAI> carAI;

    void Awake() override;
    void OnTriggerStay(engine::Collider* other) override;
};
