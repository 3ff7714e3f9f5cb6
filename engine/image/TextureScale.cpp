/*
 * Resizes an RGBA picture by blending the four nearest source pixels. The source positions and
 * weights are worked out once per column and once per row, then combined for each destination
 * pixel in integer arithmetic. The result is built in a separate buffer, because the source must
 * stay intact until the last row is done.
 */
#include "engine/image/TextureScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int ClampSide(int v) {
    return std::clamp(v, 1, TextureScale::kMaxSide);
}

// Where destination pixel i samples the source, measured between pixel centres.
// The weight of i1 is f / 256.
struct Tap {
    int i0, i1;
    int f;
};

// Growing 2 pixels to 4 gives positions -0.25, 0.25, 0.75 and 1.25. The ends are clamped to 0 and
// 1, and the weights f become 0, 64, 192 and 0.
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    float ratio = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        float s = (static_cast<float>(i) + 0.5f) * ratio - 0.5f;
        s = std::clamp(s, 0.0f, static_cast<float>(from - 1));
        int i0 = static_cast<int>(std::floor(s));
        // At the last source pixel both indexes are the same, so the blend never reads past the
        // edge.
        int i1 = std::min(i0 + 1, from - 1);
        // Rounding can lift f to 256, which simply gives i1 the full weight.
        int f = static_cast<int>((s - static_cast<float>(i0)) * 256.0f + 0.5f);
        taps[static_cast<std::size_t>(i)] = {i0, i1, f};
    }
    return taps;
}
}  // namespace

void TextureScale::Bilinear(Texture& tex, int width, int height) {
    width = ClampSide(width);
    height = ClampSide(height);
    if (!tex.valid()) {
        tex = Texture(tex.name, width, height);
        return;
    }
    // Compared after clamping, so a request beyond the limit on a picture already at the limit
    // also returns early.
    if (width == tex.width && height == tex.height) return;
    const std::vector<Tap> xs = Taps(tex.width, width);
    const std::vector<Tap> ys = Taps(tex.height, height);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    const std::uint8_t* src = tex.pixels.data();
    const std::size_t stride = static_cast<std::size_t>(tex.width) * 4;
    std::uint8_t* dst = out.data();
    for (const Tap& y : ys) {
        const std::uint8_t* r0 = src + static_cast<std::size_t>(y.i0) * stride;
        const std::uint8_t* r1 = src + static_cast<std::size_t>(y.i1) * stride;
        const int wy1 = y.f, wy0 = 256 - y.f;
        for (const Tap& x : xs) {
            const std::size_t a = static_cast<std::size_t>(x.i0) * 4;
            const std::size_t b = static_cast<std::size_t>(x.i1) * 4;
            const int wx1 = x.f, wx0 = 256 - x.f;
            // Fixed point: each weight is out of 256, so the sum is out of 65536.
            for (int c = 0; c < 4; ++c) {
                // The largest total is 255 * 65536 + 32768, which fits in an int and shifts down
                // to 255. Adding 32768, half of 65536, rounds to nearest.
                int top = r0[a + c] * wx0 + r0[b + c] * wx1;
                int bottom = r1[a + c] * wx0 + r1[b + c] * wx1;
                *dst++ = static_cast<std::uint8_t>((top * wy0 + bottom * wy1 + 32768) >> 16);
            }
        }
    }
    tex.width = width;
    tex.height = height;
    tex.pixels = std::move(out);
}

}  // namespace engine
