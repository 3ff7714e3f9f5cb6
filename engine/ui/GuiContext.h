#pragma once

namespace engine {

// Placeholder: the UI module replaces this file.
class GuiContext {
public:
    static GuiContext* Current() { return current_; }
    static void SetCurrent(GuiContext* g) { current_ = g; }
    void BeginFrame() {}
    void EndFrame() {}

private:
    static inline GuiContext* current_ = nullptr;
};

}  // namespace engine
