/*
 * Draws a car prefab into a texture on the CPU. The backdrop is filled first; then the prefab is
 * instantiated in the current World, which must exist, and its front-facing triangles are lit and
 * projected onto the camera's axes. They are gathered in a list before any is drawn, because the
 * scale that fits the car into the picture depends on the bounds of them all. Raster then fills
 * them through a shared depth buffer, and the double-size image is scaled down to the size asked
 * for.
 */
#include "CarPortrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/image/TextureScale.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace promo {

namespace {

using engine::Color;
using engine::Vec3;

// While the list is gathered, x and y are still world units along the camera's axes. They become
// pixels only in the fitting step, which leaves z as it is.
struct Tri {
    Vec3 p[3];  // x, y in pixels, z depth (larger is nearer)
    Color color;
};

// Twice the signed area of the triangle a, b, (x, y); the sign tells on which side of the line a-b
// the point lies. For a = (0, 0), b = (4, 0) and the point (0, 3) it gives 4 * 3 - 0 = 12.
float Edge(const Vec3& a, const Vec3& b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// depth and img are both w by h, row by row, and must already have that size.
void Raster(const Tri& t, int w, int h, std::vector<float>& depth, engine::Texture& img) {
    float minX = std::min({t.p[0].x, t.p[1].x, t.p[2].x}),
          maxX = std::max({t.p[0].x, t.p[1].x, t.p[2].x});
    float minY = std::min({t.p[0].y, t.p[1].y, t.p[2].y}),
          maxY = std::max({t.p[0].y, t.p[1].y, t.p[2].y});
    // The casts cut off the fraction, so the upper bound gets one more pixel; the clamping keeps
    // triangles that reach outside the image from writing beyond it.
    int x0 = std::max(0, static_cast<int>(minX)), x1 = std::min(w - 1, static_cast<int>(maxX) + 1);
    int y0 = std::max(0, static_cast<int>(minY)), y1 = std::min(h - 1, static_cast<int>(maxY) + 1);
    float area = Edge(t.p[0], t.p[1], t.p[2].x, t.p[2].y);
    // A triangle seen edge-on has no area to fill, and the weights below would divide by zero.
    if (std::abs(area) < 1e-6f) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Each weight is the share of one corner at the pixel's centre, and the three add up
            // to 1. Dividing by the signed area makes them positive inside for either winding, so
            // turning y over does not matter here.
            float w0 = Edge(t.p[1], t.p[2], px, py) / area;
            float w1 = Edge(t.p[2], t.p[0], px, py) / area;
            float w2 = Edge(t.p[0], t.p[1], px, py) / area;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float z = w0 * t.p[0].z + w1 * t.p[1].z + w2 * t.p[2].z;
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Larger is nearer. At equal depth the triangle drawn first stays.
            if (z <= depth[i]) continue;
            depth[i] = z;
            std::uint8_t* px8 = &img.pixels[i * 4];
            // Light plus glow can exceed 1: without the clamp, 1.2 would become 306, too much for
            // a byte.
            px8[0] = static_cast<std::uint8_t>(std::clamp(t.color.r, 0.0f, 1.0f) * 255);
            px8[1] = static_cast<std::uint8_t>(std::clamp(t.color.g, 0.0f, 1.0f) * 255);
            px8[2] = static_cast<std::uint8_t>(std::clamp(t.color.b, 0.0f, 1.0f) * 255);
            px8[3] = 255;
        }
}

}  // namespace

engine::Texture CarPortrait(const engine::Prefab& car, int width, int height, Color top,
                            Color bottom) {
    // Drawn at twice the size, then scaled down: smooth edges for free.
    const int w = width * 2, h = height * 2;
    engine::Texture img("portrait", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs from 0 in the top row to 1 in the bottom row. The colours are not clamped here,
            // so the channels of top and bottom must lie between 0 and 1.
            float t = static_cast<float>(y) / static_cast<float>(h - 1);
            Color c = Color(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                            top.b + (bottom.b - top.b) * t, 1);
            std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = 255;
        }

    engine::GameObject* go = engine::Instantiate(car);
    // The camera looks at the car's front left from above: its axes in world space.
    const float yaw = 0.75f, pitch = 0.38f;
    // A unit vector pointing from the camera into the scene; its negative y makes the view look
    // down.
    Vec3 forward{std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                 -std::cos(yaw) * std::cos(pitch)};
    Vec3 right = Vec3::Cross(Vec3::up(), forward).Normalized();
    // Both factors are unit vectors at right angles, so the result needs no normalizing.
    Vec3 up = Vec3::Cross(forward, right);
    const Vec3 light = Vec3{-0.4f, 0.8f, -0.45f}.Normalized();

    std::vector<Tri> tris;
    for (engine::MeshRenderer* r : go->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MeshPtr& mesh = r->mesh();
        if (!mesh || !mesh->IsValid()) continue;
        const engine::Mesh& m = *mesh;
        engine::Transform* tr = r->gameObject()->transform();
        Color base = r->sharedMaterial ? r->sharedMaterial->mainColor() : Color::white();
        Color glow =
            r->sharedMaterial ? r->sharedMaterial->GetColor("_EmissionColor") : Color::clear();
        // Three indices make a triangle; one or two left over at the end are ignored.
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Tri t;
            Vec3 world[3];
            for (int k = 0; k < 3; ++k) {
                world[k] = tr->TransformPoint(m.vertices[m.indices[i + k]]);
                // Plain dot products, so there is no perspective: distance does not change size.
                // The depth is negated to make nearer points larger, as Raster expects.
                t.p[k] = {Vec3::Dot(world[k], right), Vec3::Dot(world[k], up),
                          -Vec3::Dot(world[k], forward)};
            }
            Vec3 n = Vec3::Cross(world[1] - world[0], world[2] - world[0]).Normalized();
            // The normal follows from the order of the corners. Pointing the same way as the view,
            // it belongs to a back face.
            if (Vec3::Dot(n, forward) > 0) continue;  // faces away
            // The colour of the first corner serves for the whole triangle, which gives the flat
            // look.
            Color vc = m.colors.empty() ? Color::white() : m.colors[m.indices[i]];
            // Brightness runs from 0.45 for a face turned from the light to 1 for one facing it; a
            // dot product of 0.5 gives 0.725. The glow is added unshaded.
            float lit = 0.45f + 0.55f * std::max(0.0f, Vec3::Dot(n, light));
            t.color = Color(base.r * vc.r * lit + glow.r, base.g * vc.g * lit + glow.g,
                            base.b * vc.b * lit + glow.b, 1);
            tris.push_back(t);
        }
    }
    // The list holds copies of all positions and colours, so the car is no longer needed in the
    // world.
    engine::World::Current()->Destroy(go);

    // Fit the car into the picture with a margin, y down.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const Tri& t : tris)
        for (const Vec3& p : t.p) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    // With no triangles the bounds are meaningless, and the picture is the backdrop alone.
    if (!tris.empty()) {
        // The smaller scale makes both directions fit. At 800 by 400 pixels a car 4 wide and 2
        // high allows 672 / 4 = 168 and 296 / 2 = 148, so 148 is used.
        float scale = std::min(w * 0.84f / (maxX - minX), h * 0.74f / (maxY - minY));
        float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        std::vector<float> depth(static_cast<std::size_t>(w) * h,
                                 -std::numeric_limits<float>::max());
        for (Tri t : tris) {
            for (Vec3& p : t.p) {
                p.x = w / 2.0f + (p.x - cx) * scale;
                // Turned over because rows count downwards. The centre of the car sits at 54% of
                // the height, a little below the middle.
                p.y = h * 0.54f - (p.y - cy) * scale;
            }
            Raster(t, w, h, depth, img);
        }
    }
    engine::TextureScale::Bilinear(img, width, height);
    return img;
}

}  // namespace promo
