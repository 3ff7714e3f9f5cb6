#pragma once
#include "engine/input/InputState.h"

namespace engine {

/// Static view of the current frame's input, as game code reads it. Without
/// a running engine every query answers "nothing pressed".
/// Pointer positions are screen pixels, origin bottom-left, y up (see InputState).
class Input {
public:
    /// Accelerometer reading in g; x runs across the screen.
    static Vec3 acceleration();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();
    /// Number of pointers (fingers, mouse buttons) held down now.
    static int touchCount();
    /// The index-th held pointer by ascending id; a default state when out of range.
    static PointerState GetTouch(int index);
    /// Last known position of pointer 0 (the mouse on desktop).
    static Vec2 mousePosition();
};

}  // namespace engine
