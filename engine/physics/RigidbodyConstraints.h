#pragma once

namespace engine {

/// Axes along which a body may not move (neither by velocity nor by push-out).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezePosition = 7,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// True when the body may not move along axis (0 x, 1 y, 2 z).
constexpr bool IsFrozen(RigidbodyConstraints c, int axis) {
    return (static_cast<int>(c) >> axis) & 1;
}

}  // namespace engine
