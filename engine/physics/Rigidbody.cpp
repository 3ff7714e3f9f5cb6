/*
 * Registers the body with the current physics world on enable and takes it out on disable, destroy
 * or deletion.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

Vec3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::MovePosition(Vec3 p) {
    // Only stores the target; a second call before it is used replaces the first.
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(this);
}

}  // namespace engine
