#pragma once

namespace engine {

// Placeholder: the input module replaces this file.
class InputState {
public:
    static InputState* Current() { return current_; }
    static void SetCurrent(InputState* i) { current_ = i; }
    /// Clears the per-frame edges (keys pressed or released this frame).
    void BeginFrame() {}

private:
    static inline InputState* current_ = nullptr;
};

}  // namespace engine
