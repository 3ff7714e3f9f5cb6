/*
 * Keeps one process-wide list of enabled renderers, joined in OnEnable and left in OnDisable, and
 * fills in a renderer's mesh and its own material when they are first asked for.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/ActiveList.h"

namespace engine {

namespace {
ActiveList<MeshRenderer>& Renderers() {
    static ActiveList<MeshRenderer> list;
    return list;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
    // Covers a renderer destroyed without OnDisable, which would otherwise leave a dangling
    // pointer in the list.
    Renderers().Remove(this);
}

MaterialPtr MeshRenderer::material() {
    if (!ownMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                        : std::make_shared<Material>("Default");
        ownMaterial_ = true;
    }
    return sharedMaterial;
}

const MeshPtr& MeshRenderer::mesh() {
    if (!sharedMesh && lazyMesh) sharedMesh = lazyMesh->Get();
    return sharedMesh;
}

const std::vector<MeshRenderer*>& MeshRenderer::active() {
    return Renderers().items();
}

void MeshRenderer::OnEnable() {
    Renderers().Add(this);
}

void MeshRenderer::OnDisable() {
    Renderers().Remove(this);
}

}  // namespace engine
