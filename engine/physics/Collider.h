#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody;

/// Base of every collider shape. A collider takes part in physics while it is
/// enabled on an active object: it joins the current physics world in OnEnable
/// and leaves it in OnDisable / OnDestroy. Leaving ends every contact and
/// trigger pair it was in, and the other side of each pair hears the exit at
/// once (the leaving side hears nothing).
class Collider : public Component {
public:
    /// A trigger reports overlaps but is never pushed and pushes nothing.
    bool isTrigger = false;

    ~Collider() override;

    /// The body this collider belongs to: a Rigidbody on its own object or the
    /// nearest ancestor that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box the collider occupies now.
    Bounds bounds() const { return ComputeWorldBounds(); }
    virtual Bounds ComputeWorldBounds() const = 0;
    /// True while the collider is part of a physics world.
    bool inWorld() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
    // Registration serial: orders pairs and events the same way on every run.
    std::uint32_t id_ = 0;
    std::uint32_t pairCount_ = 0;  // live pairs, so leaving skips the search when 0
    // The world's answer to "which body owns this collider", kept while
    // neither the set of bodies nor the chain of ancestors has changed.
    static constexpr int kChainCache = 6;
    mutable std::uint32_t bodyEpoch_ = 0;
    mutable std::uint8_t chainLength_ = 0;
    mutable Rigidbody* body_ = nullptr;
    mutable const GameObject* chain_[kChainCache] = {};
};

}  // namespace engine
