#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarAI;

/// The zone behind a traffic car: its brake lights are on exactly while the
/// player's car is inside.
class AIBackTrigger : public engine::Component {
public:
    /// The car's CarAI, on the model's root object.
    engine::Weak<CarAI> carAI;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
