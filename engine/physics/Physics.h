#pragma once
#include <limits>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

/// Game-facing physics queries and settings of the current physics world.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int AllLayers = -1;
    /// Layer 2 ("Ignore Raycast") is left out of ray casts unless a mask names it.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    /// True when a ray from origin along direction, no longer than
    /// maxDistance, enters a collider on a layer in layerMask. A collider
    /// that contains the origin is not reported. Triggers are reported unless
    /// q is Ignore (or q is UseGlobal and queriesHitTriggers is false).
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// As above; hit receives the nearest collider entered.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray enters, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    /// Colliders on layers a and b stop meeting (no contacts, no triggers, no push-out).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
