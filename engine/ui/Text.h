#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// A text label. fontSize is in the canvas's reference units (the renderer
/// multiplies by the canvas scale); the text wraps inside the rectangle.
class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text) { color = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1); }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Font name for the renderer; empty is its default font.
    std::string font;
    bool bold = false;
};

}  // namespace engine
