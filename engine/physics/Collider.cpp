#include "engine/physics/Collider.h"

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone already through OnDisable; this only covers a collider
    // freed without its hooks (the world is then not told about exits).
    if (world_) world_->DropCollider(this);
}

Collider::Kept Collider::BoundsCurrent() const {
    if (poseDepth_ == 0) return Kept::No;
    if (shapeSeenAt_ != ShapeClock::now()) {
        // Some shape changed somewhere: is it this one?
        if (shapeStamp_ != shapeChangedAt()) return Kept::No;
        shapeSeenAt_ = ShapeClock::now();
    }
    if (chainAt_ != HierarchyClock::now()) {
        // Something in the scene graph changed: is the chain still ours?
        const GameObject* g = gameObject();
        for (std::uint8_t k = 0; k < poseDepth_; ++k, g = g->parentObject())
            if (g->transform() != poses_[k].transform) return Kept::No;
        if (g != nullptr) return Kept::No;
        chainAt_ = HierarchyClock::now();
    }
    const std::uint8_t root = poseDepth_ - 1;
    for (std::uint8_t k = 0; k < root; ++k) {
        const Transform* t = poses_[k].transform;
        if (t->turnedOrScaledAt() != poses_[k].turnedAt ||
            t->localPosition.changedAt() != poses_[k].placedAt)
            return Kept::No;
    }
    // Only the root may have moved for the kept box to follow it.
    const Transform* t = poses_[root].transform;
    if (t->turnedOrScaledAt() != poses_[root].turnedAt) return Kept::No;
    return t->localPosition.changedAt() == poses_[root].placedAt ? Kept::Whole : Kept::RootMoved;
}

const Bounds& Collider::bounds() const {
    switch (BoundsCurrent()) {
        case Kept::Whole:
            return bounds_;
        case Kept::RootMoved: {
            // The same sums a fresh derivation ends with.
            const Transform* t = poses_[poseDepth_ - 1].transform;
            Vec3 c = lift_.centre;
            c += t->localPosition;
            bounds_ = {c - lift_.half, c + lift_.half};
            poses_[poseDepth_ - 1].placedAt = t->localPosition.changedAt();
            return bounds_;
        }
        case Kept::No:
            break;
    }
    bounds_ = ComputeWorldBounds(&lift_);
    shapeStamp_ = shapeChangedAt();
    shapeSeenAt_ = ShapeClock::now();
    // A chain too deep to remember is derived again on every call.
    poseDepth_ = 0;
    std::uint8_t k = 0;
    for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
        if (k == kChainCache) return bounds_;
        const Transform* t = g->transform();
        poses_[k++] = {t, t->localPosition.changedAt(), t->turnedOrScaledAt()};
    }
    poseDepth_ = k;
    chainAt_ = HierarchyClock::now();
    return bounds_;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) return world_->BodyOf(this);
    for (const GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(this);
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace engine
