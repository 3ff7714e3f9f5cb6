#pragma once
#include <algorithm>

#include "engine/math/Vec3.h"

namespace engine {

/// An axis-aligned box in world space, held as its two corners.
struct Bounds {
    Vec3 min;
    Vec3 max;

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 mn, Vec3 mx) : min(mn), max(mx) {}
    static constexpr Bounds FromCenterSize(Vec3 center, Vec3 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }

    constexpr Vec3 center() const { return (min + max) * 0.5f; }
    constexpr Vec3 size() const { return max - min; }
    constexpr Vec3 extents() const { return (max - min) * 0.5f; }

    /// True when the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    /// True when p lies inside or on the surface.
    constexpr bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    constexpr Bounds Translated(Vec3 d) const { return {min + d, max + d}; }
};

}  // namespace engine
