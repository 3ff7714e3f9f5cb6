#pragma once
#include "engine/math/Vec2.h"

namespace engine {

/// What happened to a pointer (a finger or the mouse).
enum class PointerPhase { Down, Move, Up };

/// One pointer notification as the backend reports it. Positions are screen
/// pixels with the origin at the bottom-left corner and y growing upwards.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Move;
    Vec2 position;
};

}  // namespace engine
