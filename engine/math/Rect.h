/*
 * Stores a corner and a size and works out the far edges and the centre on request, so changing x
 * or y moves the rectangle without resizing it.
 */
#pragma once
#include "engine/math/Vec2.h"

namespace engine {

/// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // Both edges count as inside: with x 0 and width 10, a p.x of 10 is in. A negative width or
    // height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
