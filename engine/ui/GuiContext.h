#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/GuiDrawCommand.h"

namespace engine {

/// State of the immediate-mode GUI pass: the draw commands recorded by the
/// OnGUI hooks of this frame (kept until the next pass begins, for the
/// renderer) and the button logic.
///
/// The pass runs once a frame, after rendering. Rectangles are screen pixels,
/// origin TOP-LEFT, y down (the classic immediate-mode convention; pointer
/// positions, which are y up, are converted with y = Screen::height() - y).
/// A button is clicked when a pointer that went down on it comes up over it;
/// Button returns true in the frame of that release. When buttons overlap,
/// the one called first in the pass takes the press. Where the last pass drew
/// a button, the canvas widgets do not see the pointer (see CoversPoint).
class GuiContext {
public:
    static GuiContext* Current() { return current_; }
    static void SetCurrent(GuiContext* g) { current_ = g; }

    /// Starts a pass: forgets last frame's commands, resets color and depth,
    /// and takes this frame's pointer notifications.
    void BeginFrame();
    void EndFrame();
    bool inPass() const { return inPass_; }

    /// Draws a button and reports whether it was clicked this frame.
    bool DoButton(Rect rect, std::string_view text, GuiStyle style);
    void Add(GuiDrawCommand cmd);

    /// Commands in the order they were recorded.
    const std::vector<GuiDrawCommand>& commands() const { return commands_; }
    /// Commands back to front: higher depth first, equal depths in call order.
    std::vector<GuiDrawCommand> CommandsInDrawOrder() const;
    /// Whether a button of the last pass covers the point (y-down pixels).
    /// The pass draws over every canvas, so the canvases do not take a
    /// pointer there: a tap on an overlay never reaches a widget beneath it.
    bool CoversPoint(Vec2 guiPoint) const;

    Color color = Color::white();
    int depth = 0;
    int fontSize = 14;

private:
    struct FrameEvent {
        PointerEvent event;  // position already y-down
        int claimedBy = -1;  // control that took this press
    };
    /// Which control holds the pointer just before event index i.
    int OwnerBefore(std::size_t i) const;
    bool CheckPass();

    static inline GuiContext* current_ = nullptr;
    std::vector<GuiDrawCommand> commands_;
    std::vector<FrameEvent> events_;
    std::map<int, int> hot_;  // pointer id -> control id, carried between frames
    int nextId_ = 0;
    bool inPass_ = false;
    bool warned_ = false;
};

}  // namespace engine
