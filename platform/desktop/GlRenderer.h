#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "platform/desktop/GlMeshArena.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/Mat4.h"

namespace engine {
class Camera;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace platform {

/// Draws the world with OpenGL 3.3: every active MeshRenderer, lit by one
/// directional sun, over a sky gradient, fading into distance fog.
///
/// Cameras: the enabled camera with the highest depth whose viewport covers
/// the whole screen draws first; cameras with a smaller viewport (the
/// rear-view mirror) draw afterwards as insets, by ascending depth.
///
/// Speed: a mesh is uploaded once into a shared arena and kept by its
/// address (re-uploaded if the address comes back as a new mesh); each frame
/// the renderers are culled against the view and drawn one instanced draw
/// call per mesh, with no GL state changed between the draws.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Needs the window's GL context current.
    bool Init(std::string& error);
    void Shutdown();

    /// Draws the frame into the drawable of width x height pixels.
    void Render(int width, int height);

    /// Distance fog in world units from the camera: none before start, only
    /// fog from end on.
    float fogStart = 80;
    float fogEnd = 350;

    /// Figures of the last frame, for tests and benchmarks.
    int drawCalls() const { return drawCalls_; }
    int drawnRenderers() const { return drawnRenderers_; }
    long drawnTriangles() const { return drawnTriangles_; }
    std::size_t cachedMeshes() const { return meshes_.size(); }

private:
    /// A run of a large mesh's triangles that is culled on its own (the
    /// scenery of a road segment is one mesh, mostly off screen).
    struct Chunk {
        std::uint32_t firstIndex = 0, indexCount = 0;
        engine::Vec3 centre;
        float radius = 0;
    };
    /// Indices of a mesh to draw, from its own first index.
    struct Range {
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    struct GpuMesh {
        std::weak_ptr<const engine::Mesh> source;
        /// Empty for small meshes, which are culled whole.
        std::vector<Chunk> chunks;
        int arenaId = -1;
        int indexCount = 0;
        /// Welded, for the shader that takes each face's colour from its first vertex.
        bool faceted = false;
        /// Meshes draw in the order they were first drawn: surfaces that touch
        /// come out the same way on every run.
        std::uint64_t order = 0;
        engine::Vec3 centre;
        float radius = 0;
    };
    /// One renderer ready to draw: its mesh, world matrix and colours.
    struct Item {
        GpuMesh* mesh;
        Mat4 world;
        engine::Color color;
        engine::Color emission;
        engine::Vec3 centre;
        float radius;
        float scale;
        std::uint32_t layerBit;
        /// For a chunked mesh, its visible runs in this view: ranges_[first, end).
        std::uint32_t firstRange = 0, endRange = 0;
    };
    /// Per-instance data as the vertex shader reads it: three rows of the
    /// world matrix, the colour and the emission.
    struct Instance {
        float row[3][4];
        float color[4];
        float emission[4];
    };

    GpuMesh* MeshFor(const std::shared_ptr<const engine::Mesh>& mesh);
    static std::vector<Chunk> ChunksOf(const engine::Mesh& m);
    void ReleaseMesh(GpuMesh& m);
    const Mat4& WorldOf(const engine::Transform* t);
    void Gather();
    void DrawCamera(engine::Camera* cam, int width, int height, bool mainView);
    // The phases of DrawCamera, in the order it runs them.
    bool FitViewport(engine::Camera* cam, int width, int height, float& aspect);
    void DrawBackground(engine::Camera* cam, const engine::Color& zenith,
                        const engine::Color& horizon, bool mainView);
    void CullToView(engine::Camera* cam, const Mat4& vp);
    std::size_t SortVisible(const engine::Vec3& eye);
    bool UploadInstances();
    void SetSceneUniforms(const Mat4& vp, const engine::Vec3& eye, const engine::Color& horizon,
                          float zFar);
    void DrawVisible(std::size_t opaqueCount);
    void DrawSky(engine::Camera* cam, const engine::Color& zenith, const engine::Color& horizon,
                 bool onlyAboveHorizon);
    void DrawBatch(GpuMesh* mesh, std::size_t firstInstance, std::size_t count);
    /// Draws the visible runs of the chunked mesh of visible_[k].
    void DrawChunks(std::size_t k);
    void DrawRange(GpuMesh* mesh, Range range, std::size_t firstInstance, std::size_t count);
    /// Points the per-instance attributes at the instance with that index.
    void PointInstances(std::size_t firstInstance);
    void CollectGarbage();

    /// A world shader and where its uniforms are.
    struct SceneShader {
        GlProgram program;
        int uViewProj = -1, uEye = -1, uSunDir = -1, uSunColor = -1, uSkyAmbient = -1,
            uGroundAmbient = -1, uFogColor = -1, uFog = -1;
        bool Build(bool faceted, std::string& error);
    };

    bool ready_ = false;
    // Faceted meshes (every face flat, the game's own) draw with colours
    // that are not interpolated, which spares the software rasteriser work
    // per triangle; any other mesh goes through the smooth shader.
    SceneShader smooth_, faceted_;
    unsigned boundProgram_ = 0;
    GlProgram sky_;
    unsigned skyVao_ = 0, skyVbo_ = 0;
    std::vector<float> skyVertices_;
    GlMeshArena arena_;
    // Draws can start at any instance (GL 4.2): the instance attributes then
    // never move.
    bool baseInstance_ = false;
    unsigned instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::unordered_map<const engine::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const engine::Transform*, Mat4> worldCache_;
    std::vector<Item> items_;
    std::vector<std::size_t> visible_;
    std::vector<Range> ranges_;
    std::vector<Instance> instances_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
    int drawCalls_ = 0;
    int drawnRenderers_ = 0;
    long drawnTriangles_ = 0;
};

}  // namespace platform
