#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}

/// A zone following the player's car that shows an effect while a traffic car, a
/// wall or the police car touches it.
class TriggerStar : public engine::Component {
public:
    /// The effect template (authored).
    engine::PrefabPtr effectTemplate;
    /// The effect instance, a hidden child of the zone until something touches it.
    engine::Weak<engine::GameObject> go;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
