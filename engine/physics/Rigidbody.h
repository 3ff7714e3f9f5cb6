#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;

/// Makes an object a physics body. Colliders on the object and on its
/// descendants (down to the next body) belong to it. A dynamic body (not
/// kinematic) moves by its velocity every step and is pushed out of solid
/// colliders it overlaps; a kinematic body moves only when told (transform or
/// MovePosition) and is never pushed. Both make their colliders report contacts.
class Rigidbody : public Component {
public:
    /// World units per second; integrated each physics step for dynamic bodies.
    Vec3 velocity;
    bool isKinematic = false;
    /// Off by default: the road is flat and has no ground colliders.
    bool useGravity = false;
    /// Linear damping per second (velocity *= 1 / (1 + drag * dt) each step).
    float drag = 0;
    /// Only shares out push-out between two dynamic bodies (lighter moves more).
    float mass = 1;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    ~Rigidbody() override;

    /// World position of the body's object.
    Vec3 position() const;
    /// Moves the body to p at the next physics step (velocity is kept).
    void MovePosition(Vec3 p);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
    bool hasMoveTarget_ = false;
    Vec3 moveTarget_;
};

}  // namespace engine
