#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

class Mesh;
/// Meshes are built once and shared by every renderer that draws them.
using MeshPtr = std::shared_ptr<const Mesh>;

/// Triangles in an object's own space: one normal per vertex, optional
/// per-vertex colours, and three indices per triangle (a, b, c) wound so that
/// Cross(b - a, c - a) points out of the front. In the engine's left-handed
/// axes (x right, y up, z forward) that is clockwise seen from the front.
/// The shape builders make flat-shaded solids (each face has its own
/// vertices) centred on the origin.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    /// Empty, or one colour per vertex (multiplied with the material colour).
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    /// Normals match the vertices, colours are absent or match too, indices
    /// come in threes and each names a vertex. The renderer draws only valid meshes.
    bool IsValid() const;
    /// The smallest axis-aligned box holding every vertex (both zero when empty).
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
    /// Adds other's triangles, moved by offset (to build one model of several parts).
    void Append(const Mesh& other, Vec3 offset = Vec3::zero());

    /// A box of the given size.
    static Mesh Box(Vec3 size);
    /// A ramp: a box of the given size whose top slopes from full height at
    /// the back (-z) down to the bottom edge at the front (+z), for
    /// windscreens and bonnets.
    static Mesh Wedge(Vec3 size);
    /// A closed cylinder along y (turn the object for wheels); at least 3 sides.
    static Mesh Cylinder(float radius, float height, int sides = 16);
};

}  // namespace engine
