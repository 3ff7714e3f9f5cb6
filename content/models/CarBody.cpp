#include "content/models/CarBody.h"

#include <algorithm>
#include <cmath>

#include "content/models/ModelKit.h"

namespace content::models {

using engine::Mesh;
using engine::Vec3;
using kit::Add;

BodyMeshes BuildBody(const BodyStyle& s, const std::string& name) {
    const float L = s.length, w = s.width;
    const float yc = s.clearance;
    const float hb = s.beltHeight - s.clearance;
    const float belt = s.beltHeight;
    const float cw = w - 2 * s.cabinInset;
    const float ch = s.cabinHeight;
    Mesh paint, glass, trim, mirrors, pillars, accent, head, tail, brake;

    // Lower body: a middle block with a sloped nose and tail.
    const float mid = L - s.nose - s.tail;
    Add(paint, Mesh::Box({w, hb, mid}), {0, yc + hb / 2, (s.tail - s.nose) / 2});
    const float noseLow = hb * 0.5f;
    Add(paint, Mesh::Box({w, noseLow, s.nose}), {0, yc + noseLow / 2, L / 2 - s.nose / 2});
    Add(paint, Mesh::Wedge({w, hb - noseLow, s.nose}),
        {0, yc + noseLow + (hb - noseLow) / 2, L / 2 - s.nose / 2});
    if (s.tail > 0) {
        const float tailLow = hb * 0.7f;
        Add(paint, Mesh::Box({w, tailLow, s.tail}), {0, yc + tailLow / 2, -L / 2 + s.tail / 2});
        Add(paint, Mesh::Wedge({w, hb - tailLow, s.tail}),
            {0, yc + tailLow + (hb - tailLow) / 2, -L / 2 + s.tail / 2}, {0, 180, 0});
    }

    // Cabin.
    const float front = s.cabinZ + s.cabinLength / 2;
    const float back = s.cabinZ - s.cabinLength / 2;
    float roofY;
    if (s.openTop) {
        const float low = ch * 0.6f;
        Add(glass, Mesh::Wedge({cw, low, s.screen}), {0, belt + low / 2, front + s.screen / 2});
        Add(trim, Mesh::Box({cw, 0.06f, 0.06f}), {0, belt + low, front + 0.03f});
        // Roll hoop behind the seats.
        Add(trim, Mesh::Box({cw * 0.8f, 0.06f, 0.08f}), {0, belt + low, back + 0.2f});
        Add(trim, Mesh::Box({0.06f, low, 0.08f}), {-cw * 0.4f, belt + low / 2, back + 0.2f});
        Add(trim, Mesh::Box({0.06f, low, 0.08f}), {cw * 0.4f, belt + low / 2, back + 0.2f});
        roofY = belt + low;
    } else {
        Add(glass, Mesh::Box({cw, ch, s.cabinLength}), {0, belt + ch / 2, s.cabinZ});
        Add(paint, Mesh::Box({cw + 0.04f, 0.07f, s.cabinLength + 0.06f}),
            {0, belt + ch + 0.035f, s.cabinZ});
        // Posts between the side windows, behind the driver's head.
        for (float side : {-1.0f, 1.0f})
            Add(paint, Mesh::Box({0.07f, ch, 0.14f}),
                {side * (cw / 2 - 0.025f), belt + ch / 2, s.cabinZ - s.cabinLength * 0.25f});
        Add(glass, Mesh::Wedge({cw, ch, s.screen}), {0, belt + ch / 2, front + s.screen / 2});
        // The windscreen's pillars, along its sloped side edges.
        const float pillar = std::sqrt(s.screen * s.screen + ch * ch);
        const float lean = std::atan2(ch, s.screen) * 57.29578f;
        for (float side : {-1.0f, 1.0f})
            Add(pillars, Mesh::Box({0.03f, 0.03f, pillar}),
                {side * (cw / 2 - 0.015f), belt + ch / 2, front + s.screen / 2}, {lean, 0, 0});
        if (s.rearScreen > 0)
            Add(glass, Mesh::Wedge({cw, ch, s.rearScreen}),
                {0, belt + ch / 2, back - s.rearScreen / 2}, {0, 180, 0});
        roofY = belt + ch + 0.07f;
    }
    float top = roofY;
    if (s.cargoLength > 0) {
        const float cz = -L / 2 + s.cargoLength / 2;
        Add(accent, Mesh::Box({w + 0.1f, s.cargoHeight, s.cargoLength}),
            {0, belt + s.cargoHeight / 2 - 0.05f, cz});
        top = std::max(top, belt + s.cargoHeight - 0.05f);
    }

    // Trim: bumpers, grille, skirts, mirrors.
    Add(trim, Mesh::Box({w + 0.06f, 0.2f, 0.18f}), {0, yc + 0.1f, L / 2 + 0.05f});
    Add(trim, Mesh::Box({w + 0.06f, 0.2f, 0.18f}), {0, yc + 0.1f, -L / 2 - 0.05f});
    Add(trim, Mesh::Box({w * 0.5f, noseLow * 0.45f, 0.04f}),
        {0, yc + noseLow * 0.55f, L / 2 + 0.01f});
    for (float side : {-1.0f, 1.0f}) {
        Add(trim, Mesh::Box({0.04f, 0.1f, L * 0.55f}), {side * (w / 2 + 0.01f), yc + 0.06f, 0});
        if (!s.openTop)
            Add(mirrors, Mesh::Box({0.14f, 0.1f, 0.16f}),
                {side * (w / 2 + 0.05f), belt + 0.1f, front + 0.1f});
    }
    if (s.spoiler) {
        for (float side : {-1.0f, 1.0f})
            Add(trim, Mesh::Box({0.06f, 0.3f, 0.08f}),
                {side * w * 0.3f, belt + 0.15f, -L / 2 + 0.25f});
        Add(trim, Mesh::Box({w * 0.95f, 0.05f, 0.36f}), {0, belt + 0.32f, -L / 2 + 0.22f});
        top = std::max(top, belt + 0.35f);
    }
    if (s.scoop) {
        const float bonnet = (front + s.screen + L / 2) / 2;
        Add(paint, Mesh::Box({0.5f, 0.12f, 0.55f}), {0, belt + 0.06f, bonnet});
        Add(trim, Mesh::Box({0.4f, 0.08f, 0.02f}), {0, belt + 0.07f, bonnet + 0.28f});
    }
    if (s.stripe) {
        Add(accent, Mesh::Box({0.36f, 0.016f, mid}), {0, belt + 0.008f, (s.tail - s.nose) / 2});
        if (!s.openTop)
            Add(accent, Mesh::Box({0.36f, 0.016f, s.cabinLength + 0.06f}),
                {0, roofY + 0.008f, s.cabinZ});
    }
    if (s.sideBand)
        for (float side : {-1.0f, 1.0f})
            Add(accent, Mesh::Box({0.02f, hb * 0.35f, L * 0.7f}),
                {side * (w / 2 + 0.012f), yc + hb * 0.5f, 0});

    // Lamps at the corners; the brake lamps sit just behind the tail lamps.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (w / 2 - 0.3f);
        Add(head, Mesh::Box({0.36f, 0.13f, 0.05f}), {x, yc + noseLow * 0.75f, L / 2 + 0.01f});
        Add(tail, Mesh::Box({0.38f, 0.13f, 0.05f}), {x, yc + hb * 0.65f, -L / 2 - 0.01f});
        Add(brake, Mesh::Box({0.42f, 0.16f, 0.04f}), {x, yc + hb * 0.65f, -L / 2 - 0.05f});
    }

    BodyMeshes out;
    out.paint = kit::Share(std::move(paint), name + "Paint");
    out.glass = kit::Share(std::move(glass), name + "Glass");
    out.trim = kit::Share(std::move(trim), name + "Trim");
    if (!mirrors.vertices.empty()) out.mirrors = kit::Share(std::move(mirrors), name + "Mirrors");
    if (!pillars.vertices.empty()) out.pillars = kit::Share(std::move(pillars), name + "Pillars");
    if (!accent.vertices.empty()) out.accent = kit::Share(std::move(accent), name + "Accent");
    out.headLamps = kit::Share(std::move(head), name + "HeadLamps");
    out.tailLamps = kit::Share(std::move(tail), name + "TailLamps");
    out.brakeLamps = kit::Share(std::move(brake), name + "BrakeLamps");
    out.tyre = kit::Share(kit::WheelAlongX(s.wheelRadius, s.wheelWidth), name + "Tyre");
    out.rim =
        kit::Share(kit::WheelAlongX(s.wheelRadius * 0.62f, s.wheelWidth + 0.02f, 10), name + "Rim");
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

}  // namespace content::models
