#pragma once
#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray cast found: the nearest surface it entered.
struct RaycastHit {
    Collider* collider = nullptr;
    /// World point where the ray enters the collider's box.
    Vec3 point;
    /// Outward normal of the face the ray entered through.
    Vec3 normal;
    /// Distance from the ray's origin to point.
    float distance = 0;

    /// The collider's body (own object or nearest ancestor), if any.
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
