/*
 * Draws the two pictures of the house-ad overlay pixel by pixel in code and hands them to a QnAds
 * component. Each shape is a signed distance measured in pixels, which Cover turns into a
 * soft-edged weight for blending colours or for the alpha that Put stores. Each picture is drawn
 * on the first request, and later calls share the same texture.
 */
#include "content/ui/HouseAdsUi.h"

#include <algorithm>
#include <cmath>

#include "host/QnAds.h"

namespace content::ui {

namespace {

// Colours and alpha come as 0 to 1, are clamped and cut down to a byte, so 0.5 becomes 127. There
// is no bounds check: x and y must lie inside the texture.
void Put(engine::Texture& t, int x, int y, float r, float g, float b, float a) {
    std::uint8_t* p = &t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4];
    p[0] = static_cast<std::uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255);
    p[1] = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255);
    p[2] = static_cast<std::uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255);
    p[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255);
}

// Coverage of a pixel by a shape given as a signed distance (negative inside).
float Cover(float distance) {
    // The edge is one pixel wide: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more
    // gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

engine::TexturePtr PlaceholderIcon() {
    static engine::TexturePtr icon = [] {
        const int n = 120;
        auto t = std::make_shared<engine::Texture>("HouseAdIcon", n, n);
        const float half = n / 2.0f, radius = 22;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float px = x + 0.5f - half, py = y + 0.5f - half;
                // Rounded square.
                float qx = std::abs(px) - (half - 2 - radius),
                      qy = std::abs(py) - (half - 2 - radius);
                // The inner square reaches 60 - 2 - 22 = 36 from the centre and the radius adds
                // 22, so the tile ends at 58, two pixels short of the texture's side.
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                float box = outside + std::min(std::max(qx, qy), 0.0f) - radius;
                float tile = Cover(box);
                float shade = 0.85f - 0.35f * (y / static_cast<float>(n));
                float r = 0.98f * shade, g = 0.55f * shade, b = 0.12f * shade;
                // A play arrow pointing right.
                float ax = px + 8, ay = py;
                // The largest of the two distances keeps only what lies inside both: the left edge
                // at px = -24 and the slanted sides meeting near px = 8.
                float arrow = std::max({-ax - 16, ax * 0.87f + std::abs(ay) * 0.5f - 14.0f});
                float white = Cover(arrow);
                r = r + (1 - r) * white;
                g = g + (1 - g) * white;
                b = b + (1 - b) * white;
                // The rim covers box from -4 to 0 and takes away at most half the brightness.
                float edge = Cover(std::abs(box + 2) - 2) * 0.5f;  // a darker rim
                Put(*t, x, y, r * (1 - edge), g * (1 - edge), b * (1 - edge), tile);
            }
        return engine::TexturePtr(t);
    }();
    return icon;
}

engine::TexturePtr CloseButton() {
    static engine::TexturePtr close = [] {
        const int w = 90, h = 92;
        auto t = std::make_shared<engine::Texture>("HouseAdClose", w, h);
        const float cx = w / 2.0f, cy = h / 2.0f, radius = 38;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float px = x + 0.5f - cx, py = y + 0.5f - cy;
                float d = std::hypot(px, py);
                float disc = Cover(d - radius);
                // The ring is centred at radius 36 and reaches 38.5; the disc's alpha trims it at
                // the edge.
                float ring = Cover(std::abs(d - radius + 2) - 2.5f);
                // Two bars crossing at the centre.
                float u = (px + py) * 0.7071f, v = (px - py) * 0.7071f;
                // In the axes turned by 45 degrees each bar is 10 wide and 40 long; the smaller
                // distance below joins the two.
                float bar1 = std::max(std::abs(u) - 5, std::abs(v) - 20);
                float bar2 = std::max(std::abs(v) - 5, std::abs(u) - 20);
                float cross = Cover(std::min(bar1, bar2));
                float white = std::max(cross, ring);
                float r = 0.78f + (1 - 0.78f) * white, g = 0.12f + (1 - 0.12f) * white,
                      b = 0.14f + (1 - 0.14f) * white;
                Put(*t, x, y, r, g, b, disc);
            }
        return engine::TexturePtr(t);
    }();
    return close;
}

void AddHouseAds(engine::GameObject* go) {
    auto* ads = go->AddComponent<QnAds>();
    ads->gameImg = PlaceholderIcon();
    ads->gameClose = CloseButton();
}

}  // namespace content::ui
