#include "platform/desktop/FacetWeld.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/Mesh.h"

namespace desktoptest {
namespace {

using engine::Mesh;
using engine::Vec3;
using platform::GlMeshArena;

bool SamePosition(const GlMeshArena::Vertex& v, Vec3 p) {
    return v.pos[0] == p.x && v.pos[1] == p.y && v.pos[2] == p.z;
}

// Welding must not change a single pixel: every triangle keeps its corners
// in their order, and its first vertex carries its face's normal and colour
// (the only corner the flat shader reads them from).
void ExpectSamePicture(const Mesh& m, const platform::WeldedMesh& w) {
    ASSERT_EQ(w.indices.size(), m.indices.size());
    for (std::size_t i = 0; i < m.indices.size(); ++i) {
        ASSERT_LT(w.indices[i], w.vertices.size());
        EXPECT_TRUE(SamePosition(w.vertices[w.indices[i]], m.vertices[m.indices[i]])) << i;
    }
    const auto plain = platform::PlainVertices(m);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const GlMeshArena::Vertex& first = w.vertices[w.indices[t]];
        const GlMeshArena::Vertex& face = plain[m.indices[t]];
        EXPECT_EQ(std::memcmp(first.normal, face.normal, sizeof face.normal), 0) << t;
        EXPECT_EQ(std::memcmp(first.color, face.color, sizeof face.color), 0) << t;
    }
}

TEST(FacetWeldTest, FlatShapesShareCornersAndKeepEveryFace) {
    struct Case {
        const char* name;
        Mesh mesh;
        std::size_t most;  // vertices at most after welding
    };
    Mesh parts = Mesh::Box({1, 2, 3});
    parts.Append(Mesh::Wedge({1, 1, 1}), {0, 2, 0});
    parts.colors.assign(parts.vertices.size(), engine::Color(0.5f, 0.2f, 0.1f, 1));
    const Case cases[] = {
        // 8 corners; the left and bottom faces both start at one of them.
        {"box", Mesh::Box({1, 1, 1}), 9},
        // Two rings and the caps' centres; the seam's corners are a hair apart.
        {"cylinder", Mesh::Cylinder(0.5f, 1, 12), 2 * 13 + 2},
        {"box and wedge with colours", parts, 9 + 6 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto welded = platform::WeldFacets(c.mesh);
        ASSERT_TRUE(welded.has_value());
        EXPECT_LE(welded->vertices.size(), c.most);
        EXPECT_LT(welded->vertices.size(), c.mesh.vertices.size());
        ExpectSamePicture(c.mesh, *welded);
    }
}

TEST(FacetWeldTest, SmoothOrBrokenMeshesAreLeftAlone) {
    Mesh smooth = Mesh::Box({1, 1, 1});
    smooth.normals[1] = Vec3(0.6f, 0.8f, 0);  // one corner of a face bent
    EXPECT_FALSE(platform::WeldFacets(smooth).has_value());

    Mesh shaded = Mesh::Box({1, 1, 1});
    shaded.colors.assign(shaded.vertices.size(), engine::Color::white());
    shaded.colors[2] = engine::Color::red();  // a face fading to red
    EXPECT_FALSE(platform::WeldFacets(shaded).has_value());

    Mesh broken = Mesh::Box({1, 1, 1});
    broken.indices.push_back(999);
    EXPECT_FALSE(platform::WeldFacets(broken).has_value());
    EXPECT_FALSE(platform::WeldFacets(Mesh{}).has_value());
}

}  // namespace
}  // namespace desktoptest
