#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// How an immediate-mode control looks; None draws nothing (an invisible hit area).
enum class GuiStyle { Default, None };

/// One thing the immediate-mode pass asked to draw. Rectangles are screen
/// pixels with the origin at the TOP-LEFT corner and y growing downwards.
struct GuiDrawCommand {
    enum class Kind { Box, Label, Button, Texture };
    Kind kind = Kind::Box;
    Rect rect;
    std::string text;
    /// Picture name for Texture commands.
    std::string texture;
    Color color = Color::white();
    /// Lower depth draws on top (as set with Gui::SetDepth).
    int depth = 0;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Labels wrap their text inside the rectangle.
    bool wordWrap = false;
    GuiStyle style = GuiStyle::Default;
    /// A button held down by a pointer that pressed it.
    bool pressed = false;
};

}  // namespace engine
