#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

/// Every mesh the world draws, in one vertex buffer and one index buffer
/// behind one vertex array, so that going from one mesh to the next changes
/// no GL state: a draw names its mesh by where its indices and vertices start.
///
/// Space is handed out from the end; a removed mesh leaves a hole until the
/// buffers run full, when the live meshes are copied together (on the GPU
/// side) into buffers twice their size. A mesh's place can move then, so
/// callers keep its id and ask for the place when they draw.
class GlMeshArena {
public:
    /// The vertex layout: attributes 0 (position), 1 (normal) and 2 (colour,
    /// four bytes read as 0 to 1).
    struct Vertex {
        float pos[3];
        float normal[3];
        std::uint8_t color[4];
    };
    struct Place {
        int firstVertex = 0;
        std::size_t firstIndex = 0;
        int indexCount = 0;
        std::size_t vertexCount = 0;
        bool live = false;
    };

    GlMeshArena() = default;
    ~GlMeshArena();
    GlMeshArena(const GlMeshArena&) = delete;
    GlMeshArena& operator=(const GlMeshArena&) = delete;

    /// Needs the window's GL context current.
    void Init();
    void Shutdown();

    /// Stores a mesh; its indices count from its own first vertex. Returns its id.
    int Add(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices);
    void Remove(int id);
    const Place& place(int id) const { return places_[static_cast<std::size_t>(id)]; }

    /// The vertex array to draw with; attributes past 2 are the caller's.
    unsigned vao() const { return vao_; }
    std::size_t liveMeshes() const;

private:
    void Reserve(std::size_t vertices, std::size_t indices);
    void PointVertices();

    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    std::size_t vertexEnd_ = 0, indexEnd_ = 0;
    std::vector<Place> places_;
    std::vector<int> freeIds_;
};

}  // namespace platform
