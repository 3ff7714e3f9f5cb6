#pragma once
#include "engine/render/Texture.h"

namespace engine {

/// Resizes pictures in place.
class TextureScale {
public:
    /// Largest side a resize produces.
    static constexpr int kMaxSide = 8192;

    /// Scales tex to width x height with bilinear filtering (each side is
    /// held between 1 and kMaxSide). An invalid texture becomes a transparent
    /// picture of that size.
    static void Bilinear(Texture& tex, int width, int height);
};

}  // namespace engine
