/*
 * Builds simple solids centred on the origin and joins, measures and checks triangle meshes. The
 * shape builders pass corner lists to AddFace, which appends vertices, one normal per vertex and
 * triangle indices; the cylinder's caps write the same arrays directly. Corner order matters
 * throughout, since it sets both the winding and the computed normal.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// One flat convex polygon as a fan; corners in the order that makes the
// cross product of the first two edges point out of the front.
void AddFace(Mesh& m, std::initializer_list<Vec3> corners) {
    // Needs at least three corners, the first three not in one line, as they alone give the
    // normal.
    const Vec3* c = corners.begin();
    const auto count = static_cast<std::uint32_t>(corners.size());
    Vec3 n = Vec3::Cross(c[1] - c[0], c[2] - c[0]).Normalized();
    // Taken before the insert, so it is the index of this face's first corner. Faces share no
    // vertices, which keeps each one flat with hard edges.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), corners.begin(), corners.end());
    m.normals.insert(m.normals.end(), count, n);
    // Four corners give the triangles 0 1 2 and 0 2 3, counted from base.
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + i);
        m.indices.push_back(base + i + 1);
    }
}

}  // namespace

bool Mesh::IsValid() const {
    if (normals.size() != vertices.size()) return false;
    // Colours are optional, but when present there must be one per vertex.
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(),
                       [&](std::uint32_t i) { return i < vertices.size(); });
}

Vec3 Mesh::BoundsMin() const {
    // An empty mesh reports the default Vec3 for both bounds.
    if (vertices.empty()) return {};
    Vec3 r = vertices.front();
    for (Vec3 v : vertices)
        r = {std::min(r.x, v.x), std::min(r.y, v.y), std::min(r.z, v.z)};
    return r;
}

Vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) return {};
    Vec3 r = vertices.front();
    for (Vec3 v : vertices)
        r = {std::max(r.x, v.x), std::max(r.y, v.y), std::max(r.z, v.z)};
    return r;
}

void Mesh::Append(const Mesh& other, Vec3 offset) {
    // Appended indices shift by the old vertex count: joining a box to a box turns its index 0
    // into 24.
    auto base = static_cast<std::uint32_t>(vertices.size());
    // Colours stay per vertex for all or none: fill the side that has none with white.
    if (colors.empty() && !other.colors.empty()) colors.assign(vertices.size(), Color::white());
    for (Vec3 v : other.vertices)
        vertices.push_back(v + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    // Runs after the vertices are added, so the resize pads white up to the new total.
    if (!other.colors.empty())
        colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    else if (!colors.empty())
        colors.resize(vertices.size(), Color::white());
    for (std::uint32_t i : other.indices)
        indices.push_back(base + i);
}

Mesh Mesh::Box(Vec3 size) {
    Mesh m;
    m.name = "Box";
    // Six faces of four corners make 24 vertices, and two triangles each make 36 indices.
    m.vertices.reserve(24);
    m.normals.reserve(24);
    m.indices.reserve(36);
    const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
    AddFace(m, {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}});      // front (+z)
    AddFace(m, {{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}});  // back
    AddFace(m, {{x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}});      // right (+x)
    AddFace(m, {{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}});  // left
    AddFace(m, {{-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}});      // top (+y)
    AddFace(m, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}});  // bottom
    return m;
}

Mesh Mesh::Wedge(Vec3 size) {
    Mesh m;
    m.name = "Wedge";
    const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
    AddFace(m, {{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}});  // back (full height)
    AddFace(m, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}});  // bottom
    // Falls from the top back edge to the bottom front edge, so its normal points up and forward
    // and no front face is needed. For size 2, 2, 2 the cross product is (0, 4, 4).
    AddFace(m, {{-x, -y, z}, {x, -y, z}, {x, y, -z}, {-x, y, -z}});    // sloping top
    AddFace(m, {{x, -y, z}, {x, -y, -z}, {x, y, -z}});                 // right side
    AddFace(m, {{-x, -y, -z}, {-x, -y, z}, {-x, y, -z}});              // left side
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int sides) {
    Mesh m;
    m.name = "Cylinder";
    // Fewer than three sides would enclose no volume.
    sides = std::max(3, sides);
    const float h = height / 2;
    // The rim's points once (the last closes the ring at a full turn).
    std::vector<Vec3> rim(static_cast<std::size_t>(sides) + 1);
    for (int i = 0; i <= sides; ++i) {
        double a = 2.0 * std::numbers::pi * i / sides;
        rim[static_cast<std::size_t>(i)] = Vec3(radius * static_cast<float>(std::cos(a)), 0,
                                                radius * static_cast<float>(std::sin(a)));
    }
    auto at = [&](int i) { return rim[static_cast<std::size_t>(i)]; };
    const auto count = static_cast<std::size_t>(sides);
    // Each side has 4 vertices and each cap a centre plus one per side: 8 sides give 32 + 18 = 50
    // vertices and 48 + 48 = 96 indices.
    m.vertices.reserve(6 * count + 2);
    m.normals.reserve(6 * count + 2);
    m.indices.reserve(12 * count);
    for (int i = 0; i < sides; ++i) {
        Vec3 a = at(i), b = at(i + 1);
        // Up the edge at a, then across to b: with the angle running from +x to +z, this order
        // faces outward.
        AddFace(m, {a + Vec3(0, -h, 0), a + Vec3(0, h, 0), b + Vec3(0, h, 0), b + Vec3(0, -h, 0)});
    }
    // Caps as fans round their centres, facing up and down.
    auto cap = [&](float y, Vec3 n) {
        // The caps get their own rim vertices because their normals differ from those of the
        // sides.
        auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({0, y, 0});
        m.normals.push_back(n);
        for (int i = 0; i < sides; ++i) {
            m.vertices.push_back(at(i) + Vec3(0, y, 0));
            m.normals.push_back(n);
        }
        for (int i = 0; i < sides; ++i) {
            std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            // The modulo joins the last slice to the first rim vertex.
            std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % sides);
            m.indices.push_back(centre);
            // The rim runs from +x to +z, so centre, b, a faces up and the bottom cap needs the
            // reverse.
            if (n.y > 0) {
                m.indices.push_back(b);
                m.indices.push_back(a);
            } else {
                m.indices.push_back(a);
                m.indices.push_back(b);
            }
        }
    };
    cap(h, Vec3::up());
    cap(-h, Vec3::down());
    return m;
}

}  // namespace engine
