/*
 * Forwards each static call to whatever world PhysicsWorld::Current() returns at that moment and
 * keeps no state of its own. Without a world, queries find nothing, setters drop their value and
 * getters return fixed defaults, so settings must be made once a world is current.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // Discarded on return; the search for the nearest hit still runs in full, so this overload is
    // no cheaper.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // hit is written only on success; a miss leaves the caller's old contents in it.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->RaycastAll(origin, direction, maxDistance, layerMask, q);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Layers outside 0..31 also read as false, so they look like layers that do meet.
    return w && w->GetIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->gravity = g;
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // True without a world, even after SetQueriesHitTriggers(false).
    return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = hit;
}

}  // namespace engine
