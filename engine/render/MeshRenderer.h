#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LazyMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws a mesh at its object's transform with a material. What the renderer
/// draws each frame is active(): the renderers that are enabled on active
/// objects, in the order they became so. The mesh is either made already
/// (sharedMesh) or made when first drawn (lazyMesh); mesh() gives it either way.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr mat)
        : sharedMesh(std::move(mesh)), sharedMaterial(std::move(mat)) {}
    ~MeshRenderer() override;

    MeshPtr sharedMesh;
    /// Made into sharedMesh by the first mesh() (when sharedMesh is empty).
    LazyMeshPtr lazyMesh;
    /// The material as authored; shared with every renderer given the same one.
    MaterialPtr sharedMaterial;
    /// This renderer's own material: on first use a copy of the shared one
    /// (or a new white one) replaces sharedMaterial, so changing it recolours
    /// this renderer only.
    MaterialPtr material();
    /// The mesh to draw (nullptr: none); a lazy one is made now if not yet.
    const MeshPtr& mesh();

    static const std::vector<MeshRenderer*>& active();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownMaterial_ = false;
};

}  // namespace engine
