#pragma once

namespace engine {

// Placeholder: the physics module replaces this file.
class PhysicsWorld {
public:
    static PhysicsWorld* Current() { return current_; }
    static void SetCurrent(PhysicsWorld* p) { current_ = p; }
    /// Moves bodies, resolves push-out and gathers contact/trigger events.
    void Step(float dt) {}
    /// Delivers the events gathered by the last Step.
    void DispatchEvents() {}

private:
    static inline PhysicsWorld* current_ = nullptr;
};

}  // namespace engine
