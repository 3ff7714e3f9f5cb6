#include "content/models/CarBody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/models/ModelKit.h"

namespace content::models {

using engine::LazyMeshPtr;
using engine::Mesh;
using engine::Vec3;

namespace {

// The body is laid out as a list of boxes and wedges, each placed and turned;
// its meshes are made from the lists when first drawn, so a run without a
// window never makes them. The measures the game reads (wheels, collider,
// roof) come from the layout alone.
struct Shape {
    bool wedge;
    Vec3 size;
};
Shape BoxOf(Vec3 size) {
    return {false, size};
}
Shape WedgeOf(Vec3 size) {
    return {true, size};
}
struct Part {
    Shape shape;
    Vec3 offset, euler;
};
using Parts = std::vector<Part>;

void Add(Parts& into, Shape shape, Vec3 offset, Vec3 euler = {}) {
    into.push_back({shape, offset, euler});
}

LazyMeshPtr Later(Parts parts, std::string name) {
    return kit::Later(std::move(name), [parts = std::move(parts)] {
        Mesh m;
        for (const Part& p : parts)
            kit::Add(m, p.shape.wedge ? Mesh::Wedge(p.shape.size) : Mesh::Box(p.shape.size),
                     p.offset, p.euler);
        return m;
    });
}

// The measures every part of the body is laid out from.
struct BodyFrame {
    float L, w;         // length and width
    float yc;           // clearance: where the lower body starts
    float hb;           // height of the lower body
    float belt;         // belt line: where the cabin starts
    float cw, ch;       // cabin width and height
    float mid;          // length of the middle block between nose and tail
    float noseLow;      // height of the nose's upright part
    float front, back;  // the cabin's ends along z
};

BodyFrame FrameOf(const BodyStyle& s) {
    BodyFrame f;
    f.L = s.length, f.w = s.width;
    f.yc = s.clearance;
    f.hb = s.beltHeight - s.clearance;
    f.belt = s.beltHeight;
    f.cw = f.w - 2 * s.cabinInset;
    f.ch = s.cabinHeight;
    f.mid = f.L - s.nose - s.tail;
    f.noseLow = f.hb * 0.5f;
    f.front = s.cabinZ + s.cabinLength / 2;
    f.back = s.cabinZ - s.cabinLength / 2;
    return f;
}

struct BodyParts {
    Parts paint, glass, trim, mirrors, pillars, accent, head, tail, brake;
};

// Lower body: a middle block with a sloped nose and tail.
void AddLowerBody(const BodyStyle& s, const BodyFrame& f, BodyParts& m) {
    const float L = f.L, w = f.w, yc = f.yc, hb = f.hb, mid = f.mid, noseLow = f.noseLow;
    Add(m.paint, BoxOf({w, hb, mid}), {0, yc + hb / 2, (s.tail - s.nose) / 2});
    Add(m.paint, BoxOf({w, noseLow, s.nose}), {0, yc + noseLow / 2, L / 2 - s.nose / 2});
    Add(m.paint, WedgeOf({w, hb - noseLow, s.nose}),
        {0, yc + noseLow + (hb - noseLow) / 2, L / 2 - s.nose / 2});
    if (s.tail > 0) {
        const float tailLow = hb * 0.7f;
        Add(m.paint, BoxOf({w, tailLow, s.tail}), {0, yc + tailLow / 2, -L / 2 + s.tail / 2});
        Add(m.paint, WedgeOf({w, hb - tailLow, s.tail}),
            {0, yc + tailLow + (hb - tailLow) / 2, -L / 2 + s.tail / 2}, {0, 180, 0});
    }
}

// Cabin; gives the height of its roof.
float AddCabin(const BodyStyle& s, const BodyFrame& f, BodyParts& m) {
    const float belt = f.belt, cw = f.cw, ch = f.ch, front = f.front, back = f.back;
    if (s.openTop) {
        const float low = ch * 0.6f;
        Add(m.glass, WedgeOf({cw, low, s.screen}), {0, belt + low / 2, front + s.screen / 2});
        Add(m.trim, BoxOf({cw, 0.06f, 0.06f}), {0, belt + low, front + 0.03f});
        // Roll hoop behind the seats.
        Add(m.trim, BoxOf({cw * 0.8f, 0.06f, 0.08f}), {0, belt + low, back + 0.2f});
        Add(m.trim, BoxOf({0.06f, low, 0.08f}), {-cw * 0.4f, belt + low / 2, back + 0.2f});
        Add(m.trim, BoxOf({0.06f, low, 0.08f}), {cw * 0.4f, belt + low / 2, back + 0.2f});
        return belt + low;
    }
    Add(m.glass, BoxOf({cw, ch, s.cabinLength}), {0, belt + ch / 2, s.cabinZ});
    Add(m.paint, BoxOf({cw + 0.04f, 0.07f, s.cabinLength + 0.06f}),
        {0, belt + ch + 0.035f, s.cabinZ});
    // Posts between the side windows, behind the driver's head.
    for (float side : {-1.0f, 1.0f})
        Add(m.paint, BoxOf({0.07f, ch, 0.14f}),
            {side * (cw / 2 - 0.025f), belt + ch / 2, s.cabinZ - s.cabinLength * 0.25f});
    Add(m.glass, WedgeOf({cw, ch, s.screen}), {0, belt + ch / 2, front + s.screen / 2});
    // The windscreen's pillars, along its sloped side edges.
    const float pillar = std::sqrt(s.screen * s.screen + ch * ch);
    const float lean = std::atan2(ch, s.screen) * 57.29578f;
    for (float side : {-1.0f, 1.0f})
        Add(m.pillars, BoxOf({0.03f, 0.03f, pillar}),
            {side * (cw / 2 - 0.015f), belt + ch / 2, front + s.screen / 2}, {lean, 0, 0});
    if (s.rearScreen > 0)
        Add(m.glass, WedgeOf({cw, ch, s.rearScreen}), {0, belt + ch / 2, back - s.rearScreen / 2},
            {0, 180, 0});
    return belt + ch + 0.07f;
}

// The load bed; raises the top to its height.
void AddCargo(const BodyStyle& s, const BodyFrame& f, BodyParts& m, float& top) {
    if (s.cargoLength <= 0) return;
    const float L = f.L, w = f.w, belt = f.belt;
    const float cz = -L / 2 + s.cargoLength / 2;
    Add(m.accent, BoxOf({w + 0.1f, s.cargoHeight, s.cargoLength}),
        {0, belt + s.cargoHeight / 2 - 0.05f, cz});
    top = std::max(top, belt + s.cargoHeight - 0.05f);
}

// Trim: bumpers, grille, skirts, mirrors, and the style's extras; a spoiler
// raises the top to its height.
void AddTrim(const BodyStyle& s, const BodyFrame& f, float roofY, BodyParts& m, float& top) {
    const float L = f.L, w = f.w, yc = f.yc, hb = f.hb, belt = f.belt, mid = f.mid,
                noseLow = f.noseLow, front = f.front;
    Add(m.trim, BoxOf({w + 0.06f, 0.2f, 0.18f}), {0, yc + 0.1f, L / 2 + 0.05f});
    Add(m.trim, BoxOf({w + 0.06f, 0.2f, 0.18f}), {0, yc + 0.1f, -L / 2 - 0.05f});
    Add(m.trim, BoxOf({w * 0.5f, noseLow * 0.45f, 0.04f}),
        {0, yc + noseLow * 0.55f, L / 2 + 0.01f});
    for (float side : {-1.0f, 1.0f}) {
        Add(m.trim, BoxOf({0.04f, 0.1f, L * 0.55f}), {side * (w / 2 + 0.01f), yc + 0.06f, 0});
        if (!s.openTop)
            Add(m.mirrors, BoxOf({0.14f, 0.1f, 0.16f}),
                {side * (w / 2 + 0.05f), belt + 0.1f, front + 0.1f});
    }
    if (s.spoiler) {
        for (float side : {-1.0f, 1.0f})
            Add(m.trim, BoxOf({0.06f, 0.3f, 0.08f}),
                {side * w * 0.3f, belt + 0.15f, -L / 2 + 0.25f});
        Add(m.trim, BoxOf({w * 0.95f, 0.05f, 0.36f}), {0, belt + 0.32f, -L / 2 + 0.22f});
        top = std::max(top, belt + 0.35f);
    }
    if (s.scoop) {
        const float bonnet = (front + s.screen + L / 2) / 2;
        Add(m.paint, BoxOf({0.5f, 0.12f, 0.55f}), {0, belt + 0.06f, bonnet});
        Add(m.trim, BoxOf({0.4f, 0.08f, 0.02f}), {0, belt + 0.07f, bonnet + 0.28f});
    }
    if (s.stripe) {
        Add(m.accent, BoxOf({0.36f, 0.016f, mid}), {0, belt + 0.008f, (s.tail - s.nose) / 2});
        if (!s.openTop)
            Add(m.accent, BoxOf({0.36f, 0.016f, s.cabinLength + 0.06f}),
                {0, roofY + 0.008f, s.cabinZ});
    }
    if (s.sideBand)
        for (float side : {-1.0f, 1.0f})
            Add(m.accent, BoxOf({0.02f, hb * 0.35f, L * 0.7f}),
                {side * (w / 2 + 0.012f), yc + hb * 0.5f, 0});
}

// Lamps at the corners; the brake lamps sit just behind the tail lamps.
void AddLamps(const BodyFrame& f, BodyParts& m) {
    const float L = f.L, w = f.w, yc = f.yc, hb = f.hb, noseLow = f.noseLow;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (w / 2 - 0.3f);
        Add(m.head, BoxOf({0.36f, 0.13f, 0.05f}), {x, yc + noseLow * 0.75f, L / 2 + 0.01f});
        Add(m.tail, BoxOf({0.38f, 0.13f, 0.05f}), {x, yc + hb * 0.65f, -L / 2 - 0.01f});
        Add(m.brake, BoxOf({0.42f, 0.16f, 0.04f}), {x, yc + hb * 0.65f, -L / 2 - 0.05f});
    }
}

// The finished meshes, shared under the body's name, with the wheels and the
// collider box.
BodyMeshes ShareBody(const BodyStyle& s, const BodyFrame& f, const std::string& name, BodyParts& m,
                     float roofY, float top) {
    const float L = f.L, w = f.w;
    BodyMeshes out;
    out.paint = Later(std::move(m.paint), name + "Paint");
    out.glass = Later(std::move(m.glass), name + "Glass");
    out.trim = Later(std::move(m.trim), name + "Trim");
    if (!m.mirrors.empty()) out.mirrors = Later(std::move(m.mirrors), name + "Mirrors");
    if (!m.pillars.empty()) out.pillars = Later(std::move(m.pillars), name + "Pillars");
    if (!m.accent.empty()) out.accent = Later(std::move(m.accent), name + "Accent");
    out.headLamps = Later(std::move(m.head), name + "HeadLamps");
    out.tailLamps = Later(std::move(m.tail), name + "TailLamps");
    out.brakeLamps = Later(std::move(m.brake), name + "BrakeLamps");
    const float radius = s.wheelRadius, width = s.wheelWidth;
    out.tyre = kit::Later(name + "Tyre", [=] { return kit::WheelAlongX(radius, width); });
    out.rim = kit::Later(name + "Rim",
                         [=] { return kit::WheelAlongX(radius * 0.62f, width + 0.02f, 10); });
    const float wx = w / 2 - s.wheelWidth / 2 + 0.03f;
    const float wz = L / 2 - s.axleInset;
    out.wheels = {Vec3{-wx, s.wheelRadius, wz}, Vec3{wx, s.wheelRadius, wz},
                  Vec3{-wx, s.wheelRadius, -wz}, Vec3{wx, s.wheelRadius, -wz}};
    const float bottom = -0.1f;
    out.colliderCenter = {0, (top + bottom) / 2, 0};
    out.colliderSize = {w, top - bottom, L};
    out.roofY = roofY;
    return out;
}

}  // namespace

BodyMeshes BuildBody(const BodyStyle& s, const std::string& name) {
    const BodyFrame f = FrameOf(s);
    BodyParts m;
    AddLowerBody(s, f, m);
    const float roofY = AddCabin(s, f, m);
    float top = roofY;
    AddCargo(s, f, m, top);
    AddTrim(s, f, roofY, m, top);
    AddLamps(f, m);
    return ShareBody(s, f, name, m, roofY, top);
}

}  // namespace content::models
