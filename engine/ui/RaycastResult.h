#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The widget found under a pointer.
struct RaycastResult {
    Weak<GameObject> gameObject;
    Vec2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
