#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarAI;

/// The zone in front of a traffic car: every traffic car or player inside it
/// slows the car down by 4 m/s each second.
class AIFrontTrigger : public engine::Component {
public:
    /// The car's CarAI, on the model's root object.
    engine::Weak<CarAI> carAI;

    void Awake() override;
    void OnTriggerStay(engine::Collider* other) override;
};
