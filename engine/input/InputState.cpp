/*
 * Collects key, pointer and application notifications and turns the first two into one frame's
 * state. The Push methods fill queues, and Latch drains the key and pointer queues into held keys,
 * press and release edges, and pointer positions. BeginFrame has to run before a frame's Latch: it
 * clears the old edges and re-arms the latch, while held keys and pointers carry over. Application
 * events skip this cycle and wait for TakeApplicationEvents.
 */
#include "engine/input/InputState.h"

namespace engine {

void InputState::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    frameEvents_.clear();
    latched_ = false;
}

void InputState::Latch() {
    if (latched_) return;
    latched_ = true;
    for (const KeyChange& k : queuedKeys_) {
        int i = Index(k.key);
        // Edges come from a change of held_, so a repeated down for a held key adds none. Down
        // then up in one batch sets both edges and leaves held_ false.
        if (k.down && !held_[i]) {
            held_[i] = true;
            down_[i] = true;
        } else if (!k.down && held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
    }
    queuedKeys_.clear();
    for (const PointerEvent& e : queuedPointers_) {
        // Creates the entry on first sight, so a Move alone makes a pointer's position known while
        // it stays unpressed.
        Tracked& t = pointers_[e.pointerId];
        t.position = e.position;
        if (e.phase == PointerPhase::Down) t.pressed = true;
        if (e.phase == PointerPhase::Up) t.pressed = false;
        frameEvents_.push_back(e);
    }
    queuedPointers_.clear();
}

void InputState::PushPointer(int pointerId, PointerPhase phase, Vec2 position) {
    queuedPointers_.push_back({pointerId, phase, position});
}

void InputState::PushKey(Key key, bool down) {
    if (!Valid(key)) return;
    queuedKeys_.push_back({key, down});
}

void InputState::PushApplicationPause(bool paused) {
    appEvents_.push_back({paused ? ApplicationEvent::Kind::Pause : ApplicationEvent::Kind::Resume});
}

void InputState::PushApplicationQuit() {
    appEvents_.push_back({ApplicationEvent::Kind::Quit});
}

std::vector<ApplicationEvent> InputState::TakeApplicationEvents() {
    std::vector<ApplicationEvent> out;
    out.swap(appEvents_);
    return out;
}

bool InputState::anyKeyDown() const {
    for (bool d : down_)
        if (d) return true;
    return false;
}

std::vector<PointerState> InputState::pressedPointers() const {
    std::vector<PointerState> out;
    for (auto& [id, t] : pointers_)
        if (t.pressed) out.push_back({id, t.position});
    return out;
}

bool InputState::GetPointerPosition(int pointerId, Vec2& out) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    out = it->second.position;
    return true;
}

}  // namespace engine
