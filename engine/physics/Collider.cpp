#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Normally gone already through OnDisable; this only covers a collider
    // freed without its hooks (the world is then not told about exits).
    if (world_) world_->DropCollider(this);
}

bool Collider::BoundsCurrent() const {
    if (poseDepth_ == 0 || shapeStamp_ != shapeChangedAt()) return false;
    const GameObject* g = gameObject();
    for (std::uint8_t k = 0; k < poseDepth_; ++k, g = g->parentObject())
        if (g != poses_[k].object || g->transform()->poseChangedAt() != poses_[k].changedAt)
            return false;
    return g == nullptr;
}

const Bounds& Collider::bounds() const {
    if (BoundsCurrent()) return bounds_;
    bounds_ = ComputeWorldBounds();
    shapeStamp_ = shapeChangedAt();
    // A chain too deep to remember is derived again on every call.
    poseDepth_ = 0;
    std::uint8_t k = 0;
    for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
        if (k == kChainCache) return bounds_;
        poses_[k++] = {g, g->transform()->poseChangedAt()};
    }
    poseDepth_ = k;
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
