#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Draws a mesh at its object's transform with a material. What the renderer
/// draws each frame is active(): the renderers that are enabled on active
/// objects, in the order they became so.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr mat)
        : sharedMesh(std::move(mesh)), sharedMaterial(std::move(mat)) {}
    ~MeshRenderer() override;

    MeshPtr sharedMesh;
    /// The material as authored; shared with every renderer given the same one.
    MaterialPtr sharedMaterial;
    /// This renderer's own material: on first use a copy of the shared one
    /// (or a new white one) replaces sharedMaterial, so changing it recolours
    /// this renderer only.
    MaterialPtr material();

    static const std::vector<MeshRenderer*>& active();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool ownMaterial_ = false;
};

}  // namespace engine
