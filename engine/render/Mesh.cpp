#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// One flat convex polygon as a fan; corners in the order that makes the
// cross product of the first two edges point out of the front.
void AddFace(Mesh& m, std::initializer_list<Vec3> corners) {
    std::vector<Vec3> c(corners);
    Vec3 n = Vec3::Cross(c[1] - c[0], c[2] - c[0]).Normalized();
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (Vec3 p : c) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
    }
    for (std::uint32_t i = 1; i + 1 < c.size(); ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + i);
        m.indices.push_back(base + i + 1);
    }
}

}  // namespace

bool Mesh::IsValid() const {
    if (normals.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(),
                       [&](std::uint32_t i) { return i < vertices.size(); });
}

Vec3 Mesh::BoundsMin() const {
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
    auto base = static_cast<std::uint32_t>(vertices.size());
    // Colours stay per vertex for all or none: fill the side that has none with white.
    if (colors.empty() && !other.colors.empty()) colors.assign(vertices.size(), Color::white());
    for (Vec3 v : other.vertices)
        vertices.push_back(v + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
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
    AddFace(m, {{-x, -y, z}, {x, -y, z}, {x, y, -z}, {-x, y, -z}});    // sloping top
    AddFace(m, {{x, -y, z}, {x, -y, -z}, {x, y, -z}});                 // right side
    AddFace(m, {{-x, -y, -z}, {-x, -y, z}, {-x, y, -z}});              // left side
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int sides) {
    Mesh m;
    m.name = "Cylinder";
    sides = std::max(3, sides);
    const float h = height / 2;
    auto at = [&](int i) {
        double a = 2.0 * std::numbers::pi * i / sides;
        return Vec3(radius * static_cast<float>(std::cos(a)), 0,
                    radius * static_cast<float>(std::sin(a)));
    };
    for (int i = 0; i < sides; ++i) {
        Vec3 a = at(i), b = at(i + 1);
        AddFace(m, {a + Vec3(0, -h, 0), a + Vec3(0, h, 0), b + Vec3(0, h, 0), b + Vec3(0, -h, 0)});
    }
    // Caps as fans round their centres, facing up and down.
    auto cap = [&](float y, Vec3 n) {
        auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({0, y, 0});
        m.normals.push_back(n);
        for (int i = 0; i < sides; ++i) {
            m.vertices.push_back(at(i) + Vec3(0, y, 0));
            m.normals.push_back(n);
        }
        for (int i = 0; i < sides; ++i) {
            std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % sides);
            m.indices.push_back(centre);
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
