#pragma once
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/GuiDrawCommand.h"

namespace engine {

/// Immediate-mode drawing for overlays, called from OnGUI hooks. Rectangles
/// are screen pixels with the origin at the TOP-LEFT and y down. Calls
/// outside the pass draw nothing and report no clicks.
class Gui {
public:
    /// A button with a caption; true in the frame it is clicked.
    static bool Button(Rect rect, std::string_view text, GuiStyle style = GuiStyle::Default);
    /// Text at the top-left of the rectangle, wrapped inside it.
    static void Label(Rect rect, std::string_view text);
    /// A framed box with a centred caption.
    static void Box(Rect rect, std::string_view text = {});
    /// A picture stretched over the rectangle.
    static void DrawTexture(Rect rect, std::string_view textureName);

    /// Tint of everything drawn after; white at the start of each pass.
    static Color color();
    static void SetColor(Color c);
    /// Depth of what is drawn after; lower is on top. 0 at the start of each pass.
    static int depth();
    static void SetDepth(int d);
    static int fontSize();
    static void SetFontSize(int size);

    /// Converts a pointer position (y up) to the pass's y-down pixels.
    static Vec2 ScreenToGuiPoint(Vec2 screenPoint);
    static Vec2 GuiToScreenPoint(Vec2 guiPoint);
};

}  // namespace engine
