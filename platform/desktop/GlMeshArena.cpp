/*
 * Packs many meshes into one pair of GL buffers and tracks where each one lies. Init makes the
 * vertex array and the first storage; Add then writes at the two end marks and records a Place,
 * whose index in the table is the id handed out. Remove marks the place dead and frees its id, so
 * the end marks just grow until Reserve builds new buffers and copies the live meshes over. The
 * calls that reach GL need the context current, and Init has to come before Add.
 */
#include "platform/desktop/GlMeshArena.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

// Room for the first scenes without a copy: about two megabytes.
constexpr std::size_t kFirstVertices = 1 << 16;
constexpr std::size_t kFirstIndices = 3 << 16;

}  // namespace

GlMeshArena::~GlMeshArena() {
    Shutdown();
}

// The vertex array has to exist before Reserve, which ends by binding it in PointVertices.
void GlMeshArena::Init() {
    Shutdown();
    glGenVertexArrays(1, &vao_);
    places_.clear();
    freeIds_.clear();
    Reserve(kFirstVertices, kFirstIndices);
}

// Zeroing the names lets a second call pass without touching GL, and zero capacities make the next
// Reserve allocate anew. Ids given out earlier mean nothing afterwards.
void GlMeshArena::Shutdown() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ibo_ = 0;
    vertexCapacity_ = indexCapacity_ = vertexEnd_ = indexEnd_ = 0;
    places_.clear();
    freeIds_.clear();
}

// A slot is either live or listed once in freeIds_, so the difference is the live count.
std::size_t GlMeshArena::liveMeshes() const {
    return places_.size() - freeIds_.size();
}

// An attribute pointer remembers the buffer bound when it is set, and the index buffer binding
// belongs to the vertex array, so this must run again whenever the buffers are replaced.
void GlMeshArena::PointVertices() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

// Holes count as used here, so a rebuild can come while the live meshes would still fit. With
// 40000 live vertices, an end mark at 60000 and 30000 asked for, 90000 exceeds 65536 and the new
// capacity is (30000 + 40000) * 2 = 140000.
void GlMeshArena::Reserve(std::size_t vertices, std::size_t indices) {
    if (vbo_ && vertexEnd_ + vertices <= vertexCapacity_ && indexEnd_ + indices <= indexCapacity_)
        return;
    std::size_t liveVertices = vertices, liveIndices = indices;
    for (const Place& p : places_)
        if (p.live) liveVertices += p.vertexCount, liveIndices += p.indexCount;
    const std::size_t vcap = std::max(kFirstVertices, liveVertices * 2);
    const std::size_t icap = std::max(kFirstIndices, liveIndices * 2);

    GLuint vbo = 0, ibo = 0;
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_COPY_WRITE_BUFFER, vbo);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(vcap * sizeof(Vertex)), nullptr,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, ibo);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(icap * sizeof(std::uint32_t)),
                 nullptr, GL_STATIC_DRAW);
    // The live meshes move up together, in the order they were stored.
    std::size_t vend = 0, iend = 0;
    for (Place& p : places_) {
        if (!p.live) continue;
        glBindBuffer(GL_COPY_READ_BUFFER, vbo_);
        glBindBuffer(GL_COPY_WRITE_BUFFER, vbo);
        glCopyBufferSubData(
            GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER,
            static_cast<GLintptr>(static_cast<std::size_t>(p.firstVertex) * sizeof(Vertex)),
            static_cast<GLintptr>(vend * sizeof(Vertex)),
            static_cast<GLsizeiptr>(p.vertexCount * sizeof(Vertex)));
        glBindBuffer(GL_COPY_READ_BUFFER, ibo_);
        glBindBuffer(GL_COPY_WRITE_BUFFER, ibo);
        glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER,
                            static_cast<GLintptr>(p.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLintptr>(iend * sizeof(std::uint32_t)),
                            static_cast<GLsizeiptr>(static_cast<std::size_t>(p.indexCount) *
                                                    sizeof(std::uint32_t)));
        // Indices count from the mesh's own first vertex, so moving a mesh changes its start marks
        // but not the index values.
        p.firstVertex = static_cast<int>(vend);
        p.firstIndex = iend;
        vend += p.vertexCount;
        iend += static_cast<std::size_t>(p.indexCount);
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vbo_ = vbo, ibo_ = ibo;
    vertexCapacity_ = vcap, indexCapacity_ = icap;
    vertexEnd_ = vend, indexEnd_ = iend;
    PointVertices();
}

int GlMeshArena::Add(const std::vector<Vertex>& vertices,
                     const std::vector<std::uint32_t>& indices) {
    // Reserve may move the end marks, so they are read after it.
    Reserve(vertices.size(), indices.size());
    Place p;
    p.firstVertex = static_cast<int>(vertexEnd_);
    p.vertexCount = vertices.size();
    p.firstIndex = indexEnd_;
    p.indexCount = static_cast<int>(indices.size());
    p.live = true;
    glBindBuffer(GL_COPY_WRITE_BUFFER, vbo_);
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(vertexEnd_ * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
    glBindBuffer(GL_COPY_WRITE_BUFFER, ibo_);
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(indexEnd_ * sizeof(std::uint32_t)),
                    static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                    indices.data());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    vertexEnd_ += vertices.size();
    indexEnd_ += indices.size();
    int id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
        places_[static_cast<std::size_t>(id)] = p;
    } else {
        id = static_cast<int>(places_.size());
        places_.push_back(p);
    }
    return id;
}

// Unknown and already removed ids are ignored, which keeps an id from entering freeIds_ twice and
// being handed to two meshes.
void GlMeshArena::Remove(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= places_.size()) return;
    Place& p = places_[static_cast<std::size_t>(id)];
    if (!p.live) return;
    p = Place{};
    freeIds_.push_back(id);
}

}  // namespace platform
