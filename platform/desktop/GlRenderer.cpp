/*
 * Draws the scene for a set of cameras with instanced GL calls. Render clears the window, gathers
 * the active renderers once into items_, and then runs DrawCamera for the main view and the
 * insets. For a camera the items are culled into visible_, sorted, copied to the instance buffer
 * in that same order, and drawn, so a position in visible_ is also an instance number. Meshes are
 * uploaded to the arena when first seen and dropped some time after their source is gone. Init
 * needs a current GL context and must have succeeded before Render does anything.
 */
#include "platform/desktop/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "platform/desktop/FacetWeld.h"
#include "platform/desktop/GlQueuedUpload.h"

namespace platform {

using engine::Color;
using engine::Vec3;

namespace {

// FLAT is "flat" for faceted meshes, whose faces take their colour from
// their first vertex, and empty for the rest.
const char* kSceneVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFog;
FLAT out vec4 vColor;
out float vFog;
// Faces are flat (each has its own vertices), so lighting them per vertex is
// exact and leaves the software rasteriser little to do per pixel.
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    // The cofactor matrix keeps normals square to their faces under uneven scale.
    mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vec3 n = normalize((det < 0.0 ? -1.0 : 1.0) * (cof * aNormal));
    float diffuse = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec4 base = aColor * iColor;
    vColor = vec4(base.rgb * (ambient + uSunColor * diffuse) + iEmission.rgb, base.a);
    vFog = (length(world - uEye) - uFog.x) * uFog.y;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Has no version line of its own, as SceneShader::Build puts one in front. The fog share arrives
// unclamped and is clamped after interpolation; clamped at the vertices it would come out wrong
// across a triangle that crosses the start or end of the fog.
const char* kSceneFs = R"(
FLAT in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vColor.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), vColor.a); }
)";

// Bands across the view with the gradient worked out at their corners.
const char* kSkyVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

Color Horizon(const Color& zenith) {
    return Color::Lerp(zenith, Color::white(), 0.55f);
}
Color BelowHorizon(const Color& horizon) {
    return {horizon.r * 0.85f, horizon.g * 0.85f, horizon.b * 0.85f, 1};
}

// Meshes of at least this many runs of kChunkTriangles are culled run by run.
constexpr std::size_t kChunkTriangles = 32;
constexpr std::size_t kMinChunks = 3;

// A sphere fails when it lies wholly behind one plane. One near a corner of the view can pass
// while out of sight, which costs a draw but loses nothing. The planes must have unit normals, or
// the distance could not be compared with the radius.
bool InsideAll(const float (&planes)[6][4], Vec3 c, float radius) {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

bool CoversScreen(const engine::Camera* c) {
    const engine::Rect& r = c->rect;
    return r.xMin() <= 0.001f && r.yMin() <= 0.001f && r.xMax() >= 0.999f && r.yMax() >= 0.999f;
}

}  // namespace

// GLSL wants the version line first, so it and the FLAT define are put before the shared sources.
// Locations can differ between programs, so they are looked up for both variants.
bool GlRenderer::SceneShader::Build(bool faceted, std::string& error) {
    const std::string head =
        std::string("#version 330 core\n#define FLAT ") + (faceted ? "flat" : "") + "\n";
    if (!program.Build((head + kSceneVs).c_str(), (head + kSceneFs).c_str(), error)) return false;
    uViewProj = program.Uniform("uViewProj");
    uEye = program.Uniform("uEye");
    uSunDir = program.Uniform("uSunDir");
    uSunColor = program.Uniform("uSunColor");
    uSkyAmbient = program.Uniform("uSkyAmbient");
    uGroundAmbient = program.Uniform("uGroundAmbient");
    uFogColor = program.Uniform("uFogColor");
    uFog = program.Uniform("uFog");
    return true;
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    Shutdown();
}

// The shaders are built first, so a failed build returns before any buffer exists. ready_ is set
// last and stays false on failure, which makes Render return at once.
bool GlRenderer::Init(std::string& error) {
    Shutdown();
    if (!smooth_.Build(false, error) || !faceted_.Build(true, error)) return false;
    if (!sky_.Build(kSkyVs, kSkyFs, error)) return false;
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);
    instanceCapacity_ = 0;
    arena_.Init();
    glBindVertexArray(arena_.vao());
    // These five advance once per instance instead of once per vertex. The setting lives in the
    // arena's vertex array, which stays the same when the arena replaces its buffers, so it is
    // made once.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // With base instance support a draw names its first instance itself and these pointers can
    // stay at zero; otherwise DrawRange moves them before its draws.
    baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
    if (baseInstance_) PointInstances(0);
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

void GlRenderer::Shutdown() {
    if (!ready_) return;
    for (auto& [key, m] : meshes_)
        ReleaseMesh(*m);
    meshes_.clear();
    arena_.Shutdown();
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    instanceVbo_ = skyVbo_ = skyVao_ = 0;
    smooth_.program.Release();
    faceted_.program.Release();
    sky_.Release();
    ready_ = false;
}

void GlRenderer::ReleaseMesh(GpuMesh& m) {
    arena_.Remove(m.arenaId);
    m.arenaId = -1;
}

std::vector<GlRenderer::Chunk> GlRenderer::ChunksOf(const engine::Mesh& m) {
    // Runs of triangles in the order they were built: the game's models put
    // a part's triangles together, so a run stays small and drawing only
    // some of them never changes the order of the rest.
    std::vector<Chunk> chunks;
    // A run is 96 indices and the last may be shorter: 300 indices give runs of 96, 96, 96 and 12.
    for (std::size_t first = 0; first < m.indices.size(); first += kChunkTriangles * 3) {
        const std::size_t end = std::min(m.indices.size(), first + kChunkTriangles * 3);
        Vec3 lo = m.vertices[m.indices[first]], hi = lo;
        for (std::size_t i = first; i < end; ++i) {
            const Vec3 v = m.vertices[m.indices[i]];
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        Chunk c;
        c.firstIndex = static_cast<std::uint32_t>(first);
        c.indexCount = static_cast<std::uint32_t>(end - first);
        c.centre = (lo + hi) * 0.5f;
        // Half the box's diagonal reaches its corners, so the sphere holds the run: a 2 by 4 by 4
        // box has diagonal 6 and radius 3.
        c.radius = (hi - lo).Magnitude() * 0.5f;
        chunks.push_back(c);
    }
    return chunks;
}

// Finds or makes the GPU side of a mesh, keyed by its address. An invalid or empty mesh gets an
// entry too, so it is not examined again in later frames, and the caller receives null for it.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const engine::Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // The same address may belong to a new mesh once the old one is freed.
        if (it->second->source.lock() == mesh)
            return it->second->indexCount > 0 ? it->second.get() : nullptr;
        ReleaseMesh(*it->second);
        meshes_.erase(it);
    }
    auto gpu = std::make_unique<GpuMesh>();
    gpu->source = mesh;
    // Upload numbers give SortVisible a steady key that brings items of one mesh together.
    gpu->order = ++uploads_;
    const engine::Mesh& m = *mesh;
    if (m.IsValid() && !m.indices.empty()) {
        if (std::optional<WeldedMesh> welded = WeldFacets(m)) {
            gpu->arenaId = arena_.Add(welded->vertices, welded->indices);
            gpu->faceted = true;
        } else {
            gpu->arenaId = arena_.Add(PlainVertices(m), m.indices);
        }
        // Welding keeps the triangles and their corners in order, so the source's index count and
        // the runs taken from it hold for the welded copy as well.
        gpu->indexCount = static_cast<int>(m.indices.size());
        Vec3 lo = m.BoundsMin(), hi = m.BoundsMax();
        gpu->centre = (lo + hi) * 0.5f;
        gpu->radius = (hi - lo).Magnitude() * 0.5f;
        if (m.indices.size() >= kChunkTriangles * 3 * kMinChunks) gpu->chunks = ChunksOf(m);
    }
    GpuMesh* raw = gpu.get();
    meshes_[mesh.get()] = std::move(gpu);
    return raw->indexCount > 0 ? raw : nullptr;
}

// Has to run before Gather, whose items hold plain pointers to these entries.
void GlRenderer::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second->source.expired()) {
            ReleaseMesh(*it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Multiplies up the parent chain and remembers the result, so a parent shared by many children is
// worked out once per Gather. The cache must be emptied when transforms may have moved, which
// Gather does at its start.
const Mat4& GlRenderer::WorldOf(const engine::Transform* t) {
    auto it = worldCache_.find(t);
    if (it != worldCache_.end()) return it->second;
    Mat4 local = Mat4::TRS(t->localPosition, t->localRotation, t->localScale);
    const engine::Transform* parent = t->parent();
    Mat4 world = parent ? WorldOf(parent) * local : local;
    return worldCache_.emplace(t, world).first->second;
}

void GlRenderer::Gather() {
    items_.clear();
    worldCache_.clear();
    for (engine::MeshRenderer* r : engine::MeshRenderer::active()) {
        const engine::MeshPtr& drawn = r->mesh();
        if (!drawn) continue;
        GpuMesh* mesh = MeshFor(drawn);
        if (!mesh) continue;
        engine::GameObject* go = r->gameObject();
        Item it;
        it.mesh = mesh;
        it.world = WorldOf(go->transform());
        const engine::Material* mat = r->sharedMaterial.get();
        it.color = mat ? mat->mainColor() : Color::white();
        it.emission = mat ? mat->GetColor("_EmissionColor", Color::clear()) : Color::clear();
        it.centre = it.world.TransformPoint(mesh->centre);
        // Uneven scale turns the sphere into an ellipsoid, so the largest axis is used: radius 2
        // under scale (1, 3, 2) becomes 6.
        it.scale = it.world.MaxAxisScale();
        it.radius = mesh->radius * it.scale;
        int layer = go->layer;
        // A layer outside 0 to 31 gets no bit and so shows in no camera; the test also keeps the
        // shift within the width of the type.
        it.layerBit = (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
        items_.push_back(it);
    }
}

void GlRenderer::Render(int width, int height) {
    if (!ready_) return;
    ++frame_;
    drawCalls_ = 0;
    drawnRenderers_ = 0;
    drawnTriangles_ = 0;
    if (frame_ % 120 == 0) CollectGarbage();

    std::vector<engine::Camera*> cams = engine::Camera::allCameras();
    engine::Camera* main = nullptr;
    for (engine::Camera* c : cams)
        if (CoversScreen(c)) main = c;  // ascending depth: the last one is on top

    // The main view's ground colour is the clear colour, so its sky need only
    // be drawn above the horizon.
    Color clear = Color::black();
    if (main && main->clearFlags == engine::Camera::ClearFlags::SolidColor)
        clear = BelowHorizon(Horizon(main->backgroundColor));
    // A clear obeys the scissor box and the depth mask, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cams.empty()) return;

    Gather();
    if (main) DrawCamera(main, width, height, true);
    // Insets go over the main view in the order of the list. Full-window cameras other than the
    // main one are skipped here and so not drawn at all.
    for (engine::Camera* c : cams)
        if (!CoversScreen(c)) DrawCamera(c, width, height, false);

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glBindVertexArray(0);
}

void GlRenderer::DrawSky(engine::Camera* cam, const Color& zenith, const Color& horizon,
                         bool onlyAboveHorizon) {
    engine::Quat q = cam->transform()->rotation();
    // The field of view is vertical and in degrees; dividing by 360 halves it on the way to
    // radians, so 60 degrees gives the tangent of 30, about 0.577.
    float tanY = std::tan(cam->fieldOfView * 3.14159265f / 360.0f);
    float tanX = tanY * cam->aspect();
    Vec3 r = q * Vec3::right() * tanX, u = q * Vec3::up() * tanY, f = q * Vec3::forward();
    // Brightest at the horizon; below it the ground colour. Full-width bands:
    // the software rasteriser pays per triangle and per partly covered tile,
    // so few and wide is cheapest.
    Color ground = BelowHorizon(horizon);
    auto upOf = [&](float x, float y) {
        Vec3 d = f + r * x + u * y;
        return d.y / std::max(1e-6f, d.Magnitude());
    };
    // The curve climbs fastest near the horizon: an up of 0.5 already gives 0.5 * 1.5 = 0.75 of
    // the way to the zenith colour.
    auto colour = [&](float x, float y) {
        float up = upOf(x, y);
        return up > 0 ? Color::Lerp(horizon, zenith, up * (2 - up)) : ground;
    };
    constexpr int kCols = 1, kRows = 8;
    struct SkyVertex {
        float x, y, r, g, b;
    };
    std::vector<SkyVertex> grid((kCols + 1) * (kRows + 1));
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kCols; ++i) {
            float x = -1 + 2.0f * static_cast<float>(i) / kCols,
                  y = -1 + 2.0f * static_cast<float>(j) / kRows;
            Color c = colour(x, y);
            grid[static_cast<std::size_t>(j * (kCols + 1) + i)] = {x, y, c.r, c.g, c.b};
        }
    skyVertices_.clear();
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            // Below the horizon the cleared ground colour already shows.
            float yTop = -1 + 2.0f * static_cast<float>(j + 1) / kRows;
            // For a level camera the four lower bands, whose tops are at -0.75 to 0, are skipped
            // and the four upper ones drawn.
            if (onlyAboveHorizon && upOf(-1, yTop) <= 0 && upOf(1, yTop) <= 0) continue;
            auto at = [&](int di, int dj) {
                const SkyVertex& v =
                    grid[static_cast<std::size_t>((j + dj) * (kCols + 1) + i + di)];
                skyVertices_.insert(skyVertices_.end(), {v.x, v.y, v.r, v.g, v.b});
            };
            at(0, 0), at(1, 0), at(1, 1), at(0, 0), at(1, 1), at(0, 1);
        }
    if (skyVertices_.empty()) return;
    glUseProgram(sky_.id());
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyVertices_.size() * sizeof(float)),
                 skyVertices_.data(), GL_STREAM_DRAW);
    // Without depth writes the sky cannot hide the world drawn after it. The mask stays off on
    // return; DrawVisible and the code before the clears turn it on again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skyVertices_.size() / 5));
    ++drawCalls_;
}

// Sets the viewport and scissor from the camera's rectangle; false when nothing of it lies in the
// window. Edges are rounded rather than sizes, so two views that meet at 100.5 both use 101 and
// leave no gap.
bool GlRenderer::FitViewport(engine::Camera* cam, int width, int height, float& aspect) {
    engine::Rect px = cam->pixelRect();
    int x0 = static_cast<int>(std::lround(px.xMin())),
        y0 = static_cast<int>(std::lround(px.yMin()));
    int x1 = static_cast<int>(std::lround(px.xMax())),
        y1 = static_cast<int>(std::lround(px.yMax()));
    x0 = std::clamp(x0, 0, width), x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height), y1 = std::clamp(y1, 0, height);
    if (x1 <= x0 || y1 <= y0) return false;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
    return true;
}

void GlRenderer::DrawBackground(engine::Camera* cam, const Color& zenith, const Color& horizon,
                                bool mainView) {
    // The frame starts cleared for the main view; insets clear their own depth.
    // (On a software rasteriser a clear at the start of the frame is nearly
    // free, one after drawing costs a pass.)
    if (!mainView) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The sky goes first, without depth test: one untested pass is far cheaper
    // there than a depth-tested one behind the world. The main view's ground
    // is the clear colour; insets paint their whole viewport.
    if (cam->clearFlags == engine::Camera::ClearFlags::SolidColor)
        DrawSky(cam, zenith, horizon, mainView);
}

// Fills visible_ with the items this camera can see, and ranges_ with the index ranges of those
// split into runs. firstRange and endRange are written into the shared items, so they hold until
// the next camera is culled.
void GlRenderer::CullToView(engine::Camera* cam, const Mat4& vp) {
    // View-volume planes (a, b, c, d), pointing inwards.
    float planes[6][4];
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            float* p = planes[i * 2 + s];
            float sign = s == 0 ? 1.0f : -1.0f;
            // A point is in view when -w <= x <= w, and likewise for y and z, so the last row plus
            // or minus row i gives a pair of opposite planes.
            for (int c = 0; c < 4; ++c)
                p[c] = vp.at(3, c) + sign * vp.at(i, c);
            float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0)
                for (int c = 0; c < 4; ++c)
                    p[c] /= len;
        }

    visible_.clear();
    ranges_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (!(it.layerBit & cam->cullingMask)) continue;
        if (!InsideAll(planes, it.centre, it.radius)) continue;
        if (!it.mesh->chunks.empty()) {
            // Neighbouring runs in view are drawn together.
            it.firstRange = static_cast<std::uint32_t>(ranges_.size());
            for (const Chunk& c : it.mesh->chunks) {
                if (!InsideAll(planes, it.world.TransformPoint(c.centre), c.radius * it.scale))
                    continue;
                // The size test keeps a run from joining the previous item's last range. Visible
                // runs starting at 0 and 96 merge into one range of 192 indices.
                if (ranges_.size() > it.firstRange &&
                    ranges_.back().firstIndex + ranges_.back().indexCount == c.firstIndex)
                    ranges_.back().indexCount += c.indexCount;
                else
                    ranges_.push_back({c.firstIndex, c.indexCount});
            }
            it.endRange = static_cast<std::uint32_t>(ranges_.size());
            // The whole sphere touched the view but no run does.
            if (it.endRange == it.firstRange) continue;
        }
        visible_.push_back(i);
    }
}

std::size_t GlRenderer::SortVisible(const Vec3& eye) {
    // Opaque first, grouped by mesh; then see-through ones from far to near.
    auto transparent = [&](std::size_t i) { return items_[i].color.a < 0.999f; };
    auto split = std::stable_partition(visible_.begin(), visible_.end(),
                                       [&](std::size_t i) { return !transparent(i); });
    // Faceted meshes come first, so the opaque part changes from one program to the other at most
    // once, and items with the same mesh end up side by side for DrawVisible to batch.
    std::stable_sort(visible_.begin(), split, [&](std::size_t a, std::size_t b) {
        const GpuMesh *ma = items_[a].mesh, *mb = items_[b].mesh;
        return ma->faceted != mb->faceted ? ma->faceted : ma->order < mb->order;
    });
    auto dist2 = [&](std::size_t i) { return (items_[i].centre - eye).SqrMagnitude(); };
    std::sort(split, visible_.end(),
              [&](std::size_t a, std::size_t b) { return dist2(a) > dist2(b); });
    return static_cast<std::size_t>(split - visible_.begin());
}

// Sorting must be finished by now, since the draws find their instances by position. False when
// nothing is in view.
bool GlRenderer::UploadInstances() {
    instances_.resize(visible_.size());
    for (std::size_t k = 0; k < visible_.size(); ++k) {
        const Item& it = items_[visible_[k]];
        Instance& in = instances_[k];
        // The fourth row is left out: the shader gets a world position from dot products with
        // these three.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                in.row[r][c] = it.world.at(r, c);
        in.color[0] = it.color.r, in.color[1] = it.color.g, in.color[2] = it.color.b,
        in.color[3] = it.color.a;
        in.emission[0] = it.emission.r, in.emission[1] = it.emission.g,
        in.emission[2] = it.emission.b;
        in.emission[3] = 0;
    }
    if (instances_.empty()) return false;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    std::size_t bytes = instances_.size() * sizeof(Instance);
    // Growth at least doubles, so a slowly rising count does not enlarge the buffer each time:
    // 1200 bytes needed over 1000 gives 2000, while 5000 gives 5000.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    QueueBufferSubData(GL_ARRAY_BUFFER, 0, instances_.data(), bytes);
    return true;
}

void GlRenderer::SetSceneUniforms(const Mat4& vp, const Vec3& eye, const Color& horizon,
                                  float zFar) {
    engine::Light* sun = nullptr;
    // The first active directional light is the sun; without one the fixed direction and colour
    // below are used.
    for (engine::Light* l : engine::Light::active())
        if (l->type == engine::LightType::Directional) {
            sun = l;
            break;
        }
    Vec3 toSun = Vec3(0.3f, 1.0f, -0.5f).Normalized();
    Color sunColor{0.75f, 0.73f, 0.68f, 1};
    if (sun) {
        // The light shines along its forward axis, while the shader wants the direction back
        // towards it.
        toSun = -(sun->transform()->forward());
        float k = sun->intensity * 0.8f;
        sunColor = {sun->color.r * k, sun->color.g * k, sun->color.b * k, 1};
    }

    // With fogStart 50, fogEnd 200 and zFar 120 the fog runs from 50 to 120, so a point 85 away is
    // half fogged. A start at or past zFar makes both ends equal, and the factor is then 0 rather
    // than a division by zero.
    float fs = std::min(fogStart, zFar), fe = std::min(std::max(fogEnd, fs + 1), zFar);
    for (const SceneShader* sh : {&smooth_, &faceted_}) {
        glUseProgram(sh->program.id());
        glUniformMatrix4fv(sh->uViewProj, 1, GL_FALSE, vp.m.data());
        glUniform3f(sh->uEye, eye.x, eye.y, eye.z);
        glUniform3f(sh->uSunDir, toSun.x, toSun.y, toSun.z);
        glUniform3f(sh->uSunColor, sunColor.r, sunColor.g, sunColor.b);
        glUniform3f(sh->uSkyAmbient, 0.32f + horizon.r * 0.2f, 0.32f + horizon.g * 0.2f,
                    0.32f + horizon.b * 0.2f);
        glUniform3f(sh->uGroundAmbient, 0.22f, 0.22f, 0.22f);
        glUniform3f(sh->uFogColor, horizon.r, horizon.g, horizon.b);
        glUniform2f(sh->uFog, fs, fe > fs ? 1.0f / (fe - fs) : 0.0f);
    }
}

void GlRenderer::DrawVisible(std::size_t opaqueCount) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's meshes wind counter-clockwise seen from outside in its
    // left-handed world; after the z flip of the view they arrive clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // GL's default is the last vertex, but welded meshes keep the face colour on the first.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glBindVertexArray(arena_.vao());
    // SetSceneUniforms and the sky change the program without noting it here, so the first draw
    // must bind its own.
    boundProgram_ = 0;

    std::size_t k = 0;
    while (k < opaqueCount) {
        // Items split into runs have their own visible ranges and so cannot share an instanced
        // draw.
        if (!items_[visible_[k]].mesh->chunks.empty()) {
            DrawChunks(k++);
            continue;
        }
        // Extends over neighbours with the same mesh: A A A B becomes a draw of three instances
        // from 0 and a draw of one instance from 3.
        std::size_t end = k + 1;
        while (end < opaqueCount && items_[visible_[end]].mesh == items_[visible_[k]].mesh)
            ++end;
        DrawBatch(items_[visible_[k]].mesh, k, end - k);
        k = end;
    }
    if (opaqueCount < visible_.size()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through items are hidden by opaque ones but must not hide one another, so depth is
        // tested and not written.
        glDepthMask(GL_FALSE);
        for (; k < visible_.size(); ++k)
            if (items_[visible_[k]].mesh->chunks.empty())
                DrawBatch(items_[visible_[k]].mesh, k, 1);
            else
                DrawChunks(k);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    drawnRenderers_ += static_cast<int>(visible_.size());
}

void GlRenderer::DrawCamera(engine::Camera* cam, int width, int height, bool mainView) {
    float aspect = 1;
    if (!FitViewport(cam, width, height, aspect)) return;
    Color zenith = cam->backgroundColor;
    Color horizon = Horizon(zenith);
    DrawBackground(cam, zenith, horizon, mainView);

    engine::Transform* t = cam->transform();
    Vec3 eye = t->position();
    // Keeps the planes positive and apart, since a perspective projection divides by their
    // distance: near 0 and far 0 become 0.01 and 0.02.
    float zNear = std::max(0.01f, cam->nearClipPlane);
    float zFar = std::max(zNear + 0.01f, cam->farClipPlane);
    Mat4 vp =
        Mat4::Perspective(cam->fieldOfView, aspect, zNear, zFar) * Mat4::View(eye, t->rotation());

    CullToView(cam, vp);
    std::size_t opaqueCount = SortVisible(eye);
    if (!UploadInstances()) return;
    SetSceneUniforms(vp, eye, horizon, zFar);
    DrawVisible(opaqueCount);
}

// Needs the arena's vertex array bound, because the pointers are stored in it; the byte offset
// skips firstInstance whole records.
void GlRenderer::PointInstances(std::size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = firstInstance * sizeof(Instance);
    const GLsizei stride = sizeof(Instance);
    for (GLuint r = 0; r < 3; ++r)
        glVertexAttribPointer(
            3 + r, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(Instance, row) + r * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, emission)));
}

void GlRenderer::DrawBatch(GpuMesh* mesh, std::size_t firstInstance, std::size_t count) {
    DrawRange(mesh, {0, static_cast<std::uint32_t>(mesh->indexCount)}, firstInstance, count);
}

void GlRenderer::DrawChunks(std::size_t k) {
    const Item& it = items_[visible_[k]];
    // Instance k is drawn again for the ranges of its item, which CullToView set for this camera.
    for (std::uint32_t r = it.firstRange; r < it.endRange; ++r)
        DrawRange(it.mesh, ranges_[r], k, 1);
}

void GlRenderer::DrawRange(GpuMesh* mesh, Range range, std::size_t firstInstance,
                           std::size_t count) {
    const unsigned program = (mesh->faceted ? faceted_ : smooth_).program.id();
    if (program != boundProgram_) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    // Looked up at draw time, as a later upload may have moved the mesh since it was stored.
    const GlMeshArena::Place& at = arena_.place(mesh->arenaId);
    // A byte offset into the index buffer: a mesh at 300 and a range at 96 give 396 * 4 = 1584.
    const void* indices =
        reinterpret_cast<void*>((at.firstIndex + range.firstIndex) * sizeof(std::uint32_t));
    const auto n = static_cast<GLsizei>(range.indexCount);
    if (baseInstance_) {
        glDrawElementsInstancedBaseVertexBaseInstance(GL_TRIANGLES, n, GL_UNSIGNED_INT, indices,
                                                      static_cast<GLsizei>(count), at.firstVertex,
                                                      static_cast<GLuint>(firstInstance));
    } else {
        PointInstances(firstInstance);
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, n, GL_UNSIGNED_INT, indices,
                                          static_cast<GLsizei>(count), at.firstVertex);
    }
    ++drawCalls_;
    drawnTriangles_ += static_cast<long>(range.indexCount / 3) * static_cast<long>(count);
}

}  // namespace platform
