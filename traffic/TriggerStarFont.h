#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

/// The zone at the front of the player's car: which traffic cars are right in
/// front of it. The car's crash rule counts a crash only with a car listed here.
class TriggerStarFont : public engine::Component {
public:
    /// Traffic cars inside, once per collider that entered.
    std::vector<engine::Weak<engine::GameObject>> cars;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// True while go is inside the zone.
    bool Check(const engine::GameObject* go) const;
};
