#include "platform/desktop/FacetWeld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace platform {

namespace {

using Vertex = GlMeshArena::Vertex;

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// What a face carries besides its corners' positions.
bool SameFace(const Vertex& a, const Vertex& b) {
    return std::memcmp(a.normal, b.normal, sizeof a.normal) == 0 &&
           std::memcmp(a.color, b.color, sizeof a.color) == 0;
}

using Position = std::array<std::uint32_t, 3>;

Position PositionOf(const Vertex& v) {
    Position p;
    std::memcpy(p.data(), v.pos, sizeof v.pos);
    return p;
}

struct PositionHash {
    std::size_t operator()(const Position& p) const {
        std::size_t h = p[0];
        h = h * 0x9E3779B97F4A7C15ull + p[1];
        h = h * 0x9E3779B97F4A7C15ull + p[2];
        return h ^ (h >> 29);
    }
};

}  // namespace

std::vector<Vertex> PlainVertices(const engine::Mesh& m) {
    std::vector<Vertex> verts(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        Vertex& v = verts[i];
        v.pos[0] = m.vertices[i].x, v.pos[1] = m.vertices[i].y, v.pos[2] = m.vertices[i].z;
        v.normal[0] = m.normals[i].x, v.normal[1] = m.normals[i].y, v.normal[2] = m.normals[i].z;
        engine::Color c = m.colors.empty() ? engine::Color::white() : m.colors[i];
        v.color[0] = Byte(c.r), v.color[1] = Byte(c.g), v.color[2] = Byte(c.b),
        v.color[3] = Byte(c.a);
    }
    return verts;
}

std::optional<WeldedMesh> WeldFacets(const engine::Mesh& mesh) {
    if (!mesh.IsValid() || mesh.indices.empty()) return std::nullopt;
    const std::vector<Vertex> plain = PlainVertices(mesh);
    const std::vector<std::uint32_t>& idx = mesh.indices;
    for (std::size_t t = 0; t < idx.size(); t += 3)
        if (!SameFace(plain[idx[t]], plain[idx[t + 1]]) ||
            !SameFace(plain[idx[t]], plain[idx[t + 2]]))
            return std::nullopt;

    WeldedMesh out;
    out.indices.reserve(idx.size());
    // Whether a vertex's normal and colour are some face's already, or still
    // free for the next face that needs that corner last.
    std::vector<bool> claimed;
    std::unordered_map<Position, std::vector<std::uint32_t>, PositionHash> at;
    auto add = [&](const Vertex& corner, const Vertex& face, bool claim) {
        Vertex v = face;
        std::memcpy(v.pos, corner.pos, sizeof v.pos);
        auto id = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back(v);
        claimed.push_back(claim);
        at[PositionOf(v)].push_back(id);
        return id;
    };

    // The first corner of each triangle carries its face: a vertex there that
    // carries it already, one still free to take it, or a new one. Triangles
    // are not turned: the rasteriser would then round their depth otherwise
    // and surfaces that touch could come out differently.
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vertex& face = plain[idx[t]];
        std::uint32_t first = 0;
        bool found = false;
        for (std::uint32_t id : at[PositionOf(face)])
            if (claimed[id] && SameFace(out.vertices[id], face)) {
                first = id, found = true;
                break;
            }
        for (std::uint32_t id : at[PositionOf(face)]) {
            if (found) break;
            if (!claimed[id]) {
                Vertex& v = out.vertices[id];
                std::memcpy(v.normal, face.normal, sizeof v.normal);
                std::memcpy(v.color, face.color, sizeof v.color);
                claimed[id] = true;
                first = id, found = true;
            }
        }
        if (!found) first = add(face, face, true);
        out.indices.push_back(first);
        for (int k = 1; k < 3; ++k) {
            // Only the position of the other corners is read.
            const Vertex& corner = plain[idx[t + static_cast<std::size_t>(k)]];
            const std::vector<std::uint32_t>& here = at[PositionOf(corner)];
            out.indices.push_back(here.empty() ? add(corner, face, false) : here.front());
        }
    }
    return out;
}

}  // namespace platform
