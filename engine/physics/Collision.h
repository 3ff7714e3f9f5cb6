#pragma once
#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// A contact as one side sees it: everything here describes the OTHER side.
struct Collision {
    Collider* collider = nullptr;
    /// The other collider's own game object (read its tag here).
    GameObject* gameObject = nullptr;
    /// The other collider's body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    /// This side's velocity minus the other's, taken before the contact was resolved.
    Vec3 relativeVelocity;
};

}  // namespace engine
