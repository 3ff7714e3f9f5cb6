/*
 * Forwards each query to the current InputState, looked up afresh on every call. When there is
 * none, callers get resting values instead of a failure: no keys, no touches, and an acceleration
 * of -1 along z.
 */
#include "engine/input/Input.h"

namespace engine {

Vec3 Input::acceleration() {
    InputState* s = InputState::Current();
    return s ? s->acceleration() : Vec3{0, 0, -1};
}

bool Input::GetKey(Key key) {
    InputState* s = InputState::Current();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    InputState* s = InputState::Current();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    InputState* s = InputState::Current();
    return s && s->GetKeyUp(key);
}

bool Input::anyKeyDown() {
    InputState* s = InputState::Current();
    return s && s->anyKeyDown();
}

int Input::touchCount() {
    InputState* s = InputState::Current();
    return s ? static_cast<int>(s->pressedPointers().size()) : 0;
}

// The index counts pressed pointers only, from 0 to touchCount() - 1; outside that range a default
// PointerState comes back.
PointerState Input::GetTouch(int index) {
    InputState* s = InputState::Current();
    if (!s || index < 0) return {};
    auto p = s->pressedPointers();
    return index < static_cast<int>(p.size()) ? p[index] : PointerState{};
}

Vec2 Input::mousePosition() {
    InputState* s = InputState::Current();
    Vec2 p;
    // Pointer 0 stands for the mouse.
    if (s) s->GetPointerPosition(0, p);
    return p;
}

}  // namespace engine
