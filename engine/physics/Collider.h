#pragma once
#include <cstdint>

#include "engine/core/ChangeClock.h"
#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Bounds.h"

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;

/// Colliders turned trigger or solid (every write of isTrigger counts).
using TriggerClock = ChangeClock<struct TriggerChanges>;

/// Base of every collider shape. A collider takes part in physics while it is
/// enabled on an active object: it joins the current physics world in OnEnable
/// and leaves it in OnDisable / OnDestroy. Leaving ends every contact and
/// trigger pair it was in, and the other side of each pair hears the exit at
/// once (the leaving side hears nothing).
class Collider : public Component {
public:
    /// A trigger reports overlaps but is never pushed and pushes nothing.
    /// Read it as a bool; writes are stamped, so that the physics step reads
    /// it again only when some collider's changed.
    Tracked<bool, TriggerClock> isTrigger = false;

    ~Collider() override;

    /// The body this collider belongs to: a Rigidbody on its own object or the
    /// nearest ancestor that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box the collider occupies now. It is kept, and derived
    /// again only when the collider's object or one of its ancestors has been
    /// moved, turned, scaled or re-parented, or the shape has changed.
    const Bounds& bounds() const;
    /// What a world box is before its root object's position is added: its
    /// centre then and its half size. A move of the root alone is added to it.
    struct RootLift {
        Vec3 centre;
        Vec3 half;
    };
    /// Derives the world box from scratch; `lift`, when given, receives it
    /// as it stood before the root's position was added.
    virtual Bounds ComputeWorldBounds(RootLift* lift = nullptr) const = 0;
    /// True while the collider is part of a physics world.
    bool inWorld() const { return world_ != nullptr; }

protected:
    /// The ShapeClock stamp of the last change of the shape's own values.
    virtual std::uint64_t shapeChangedAt() const { return 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    static constexpr int kChainCache = 6;
    // The kept world box and the poses it was derived from: the objects from
    // the collider's own up to its root with their pose stamps, and the shape's.
    // Read on every step, so they come first and lie together.
    struct PoseStamp {
        const Transform* transform;
        std::uint64_t placedAt;  // local position
        std::uint64_t turnedAt;  // local rotation and scale
    };
    mutable std::uint8_t poseDepth_ = 0;  // 0: nothing kept
    mutable std::uint64_t shapeStamp_ = 0;
    // ShapeClock::now() when the shape was last seen unchanged.
    mutable std::uint64_t shapeSeenAt_ = 0;
    // HierarchyClock::now() when the chain in poses_ was last seen to be the
    // object's own: while the clock stands still, no parent has changed.
    mutable std::uint64_t chainAt_ = 0;
    mutable Bounds bounds_;
    mutable RootLift lift_;
    mutable PoseStamp poses_[kChainCache] = {};

    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
    // Registration serial: orders pairs and events the same way on every run.
    std::uint32_t id_ = 0;
    std::uint32_t pairCount_ = 0;   // live pairs, so leaving skips the search when 0
    std::int8_t listedLayer_ = -1;  // the world's ray list holding it
    // The world's answer to "which body owns this collider", kept while
    // neither the set of bodies nor the chain of ancestors has changed.
    mutable std::uint32_t bodyEpoch_ = 0;
    mutable std::uint8_t chainLength_ = 0;
    mutable Rigidbody* body_ = nullptr;
    mutable const GameObject* chain_[kChainCache] = {};
    enum class Kept { No, Whole, RootMoved };
    Kept BoundsCurrent() const;
};

}  // namespace engine
