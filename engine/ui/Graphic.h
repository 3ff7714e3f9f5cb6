#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of everything a canvas draws. Fills its RectTransform's rectangle.
class Graphic : public Component {
public:
    /// What it is, for those that draw it (a plain graphic fills its rectangle).
    enum class Kind : std::uint8_t { Plain, Image, Text };
    explicit Graphic(Kind kind = Kind::Plain) : kind_(kind) {}
    Kind kind() const { return kind_; }

    Color color = Color::white();
    /// Whether pointers hit this graphic (fully transparent ones included).
    bool raycastTarget = true;

    /// Colour to draw with: color times the tint of a button's state.
    Color drawColor() const { return color * tint_; }
    /// The state tint a Selectable applies (pressed, disabled, ...).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    /// The root canvas this graphic is drawn on, or null outside any canvas.
    Canvas* canvas() const;
    /// True when the screen point lies on this graphic's rectangle.
    bool Raycast(Vec2 screenPoint) const;
    /// The same in a hit test that put `placed` on the screen already.
    bool Raycast(Vec2 screenPoint, const Canvas* placed) const;

private:
    Color tint_ = Color::white();
    Kind kind_;
};

}  // namespace engine
