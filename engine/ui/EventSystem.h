#pragma once

namespace engine {

// Placeholder: the UI module replaces this file.
class EventSystem {
public:
    static EventSystem* Current() { return current_; }
    static void SetCurrent(EventSystem* e) { current_ = e; }
    /// Turns this frame's pointer input into widget events.
    void Process() {}

private:
    static inline EventSystem* current_ = nullptr;
};

}  // namespace engine
