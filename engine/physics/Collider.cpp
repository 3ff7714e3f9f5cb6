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
