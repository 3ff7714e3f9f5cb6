#pragma once

namespace engine {

/// Whether a ray cast reports trigger colliders.
enum class QueryTriggerInteraction {
    /// Follow Physics::queriesHitTriggers (true unless changed).
    UseGlobal,
    /// Never report triggers.
    Ignore,
    /// Always report triggers.
    Collide,
};

}  // namespace engine
