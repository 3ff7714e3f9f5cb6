#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/desktop/GlMeshArena.h"

namespace engine {
class Mesh;
}

namespace platform {

/// A flat-shaded mesh with fewer vertices, for a shader whose colour is not
/// interpolated but taken from each triangle's first vertex.
struct WeldedMesh {
    std::vector<GlMeshArena::Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Corners that share a position share one vertex, except that each
/// triangle's first vertex carries its face's normal and colour: a corner is
/// given a second vertex where two faces both start there. The triangles and
/// their corners keep their order. Empty when some
/// triangle's corners differ in normal or colour (a smoothly shaded mesh),
/// or the mesh is not valid.
std::optional<WeldedMesh> WeldFacets(const engine::Mesh& mesh);

/// The mesh's vertices as they are, for the interpolating shader.
std::vector<GlMeshArena::Vertex> PlainVertices(const engine::Mesh& mesh);

}  // namespace platform
