/*
 * Checks the built-in shapes, the validity test that guards their arrays, the joining of meshes,
 * and meshes made on demand. The shape test runs each solid through one shared helper for winding
 * and normals, then compares its extents with the size asked for.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LazyMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Every triangle is wound to face outwards: its face normal
// agrees with the vertex normals and points away from the inside of the solid
// (the average of its vertices, which lies strictly inside a convex shape).
void ExpectClosedOutwardSolid(const Mesh& m) {
    // Validity comes first, because the loops below index the vertex and normal arrays without
    // checks.
    ASSERT_TRUE(m.IsValid());
    ASSERT_FALSE(m.indices.empty());
    Vec3 inside;
    for (Vec3 v : m.vertices)
        inside += v;
    inside = inside / static_cast<float>(m.vertices.size());
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
             c = m.vertices[m.indices[t + 2]];
        Vec3 face = Vec3::Cross(b - a, c - a);
        // The cross product is twice the triangle's area in length; near zero it has no usable
        // direction for the checks below.
        ASSERT_GT(face.Magnitude(), 1e-6f) << "degenerate triangle " << t / 3;
        Vec3 centroid = (a + b + c) / 3 - inside;
        EXPECT_GT(Vec3::Dot(face, centroid), 0) << "triangle " << t / 3 << " faces inwards";
        // A dot product of 0.99 allows about 8 degrees. Normals smoothed around the 12-sided
        // cylinder would be 15 degrees off its flat sides (0.966) and fail, so corners need a
        // normal per face.
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(Vec3::Dot(face.Normalized(), m.normals[m.indices[t + k]]), 0.99f);
    }
}

TEST(MeshTest, BuiltShapesAreValidOutwardFacingAndOfTheAskedSize) {
    struct Case {
        const char* name;
        Mesh mesh;
        Vec3 size;
    };
    // The last case asks for one side and gets three, the fewest that enclose a volume. With
    // radius 1 its corners lie at x = 1 and x = -0.5, hence the width 1.5, and at z = 0.866 either
    // way.
    const Case cases[] = {
        {"box", Mesh::Box({2, 1, 4}), {2, 1, 4}},
        {"wedge", Mesh::Wedge({1.6f, 0.5f, 1}), {1.6f, 0.5f, 1}},
        {"cylinder", Mesh::Cylinder(0.35f, 0.2f, 12), {0.7f, 0.2f, 0.7f}},
        {"triangle prism", Mesh::Cylinder(1, 1, 1), {1.5f, 1, 2 * 0.8660254f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectClosedOutwardSolid(c.mesh);
        Vec3 lo = c.mesh.BoundsMin(), hi = c.mesh.BoundsMax();
        EXPECT_NEAR(hi.x - lo.x, c.size.x, 1e-5);
        EXPECT_NEAR(hi.y - lo.y, c.size.y, 1e-5);
        EXPECT_NEAR(hi.z - lo.z, c.size.z, 1e-5);
        // Height alone is tested for centring: the prism's x range, -0.5 to 1, is not symmetric.
        EXPECT_NEAR(hi.y + lo.y, 0, 1e-5);  // centred in height
    }
}

TEST(MeshTest, ValidityCatchesWhatWouldReadPastTheVertexArrays) {
    Mesh ok = Mesh::Box({1, 1, 1});
    Mesh badIndex = ok;
    // The vertex count itself is the smallest bad index, one past the last vertex.
    badIndex.indices.back() = static_cast<std::uint32_t>(ok.vertices.size());
    Mesh partial = ok;
    partial.indices.pop_back();
    Mesh fewNormals = ok;
    fewNormals.normals.pop_back();
    Mesh fewColors = ok;
    fewColors.colors.assign(3, Color::red());
    for (const Mesh* m : {&badIndex, &partial, &fewNormals, &fewColors})
        EXPECT_FALSE(m->IsValid());
    EXPECT_TRUE(ok.IsValid());
}

TEST(MeshTest, AppendKeepsIndicesAndColoursInStep) {
    Mesh car = Mesh::Box({2, 1, 4});
    Mesh cabin = Mesh::Wedge({1.6f, 0.5f, 1});
    cabin.colors.assign(cabin.vertices.size(), Color::blue());
    // The box reaches up to 0.5; the wedge, 0.5 tall and raised by 0.75, spans 0.5 to 1.0, which
    // gives the new top.
    car.Append(cabin, Vec3(0, 0.75f, 0));
    ASSERT_TRUE(car.IsValid());
    // The box had no colours set here, so its vertices are filled with white to keep one colour
    // per vertex beside the blue cabin. The plain box appended later is filled the same way.
    EXPECT_EQ(car.colors.front(), Color::white());
    EXPECT_EQ(car.colors.back(), Color::blue());
    EXPECT_NEAR(car.BoundsMax().y, 1.0f, 1e-5);
    car.Append(Mesh::Box({1, 1, 1}));
    EXPECT_TRUE(car.IsValid());
    EXPECT_EQ(car.colors.back(), Color::white());
}

TEST(MeshTest, ALazyMeshIsMadeOnceWhenFirstDrawnAndSharedByItsRenderers) {
    Engine e(1);
    // Counts the runs of the builder, which holds it by reference.
    int made = 0;
    auto lazy = std::make_shared<const LazyMesh>([&made] {
        ++made;
        return Mesh::Box({1, 2, 3});
    });
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->lazyMesh = b->lazyMesh = lazy;
    // Handing the lazy mesh to renderers does not build it; the first mesh() call below does.
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(lazy->made());
    const MeshPtr mesh = a->mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(made, 1);
    // Equal pointers show that both renderers draw one mesh, not two equal ones.
    EXPECT_EQ(b->mesh(), mesh);
    EXPECT_EQ(lazy->Get(), mesh);
    EXPECT_EQ(made, 1);
    EXPECT_NEAR(mesh->BoundsMax().z - mesh->BoundsMin().z, 3.0f, 1e-6);
    // A mesh made already is drawn as it is; no mesh at all draws nothing.
    auto* c = GameObject::Create("C")->AddComponent<MeshRenderer>(mesh, nullptr);
    EXPECT_EQ(c->mesh(), mesh);
    EXPECT_EQ(GameObject::Create("D")->AddComponent<MeshRenderer>()->mesh(), nullptr);
}

}  // namespace
}  // namespace engine
