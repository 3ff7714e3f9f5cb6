#pragma once

namespace engine {

class Engine;

/// What a platform plugs into the frame: event polling, drawing and
/// presenting. The headless backend leaves them all empty.
class Backend {
public:
    virtual ~Backend() = default;
    /// Delivers host messages, web replies and this frame's input.
    virtual void PollEvents(Engine& engine) {}
    /// Draws the scene from the active cameras.
    virtual void Render(Engine& engine) {}
    /// Draws the UI and the immediate-mode pass recorded this frame.
    virtual void RenderGui(Engine& engine) {}
    /// Shows the finished frame.
    virtual void Present(Engine& engine) {}
};

}  // namespace engine
