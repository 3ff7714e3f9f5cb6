#include "engine/render/LazyMesh.h"

namespace engine {

const MeshPtr& LazyMesh::Get() const {
    if (!mesh_) {
        mesh_ = std::make_shared<const Mesh>(make_ ? make_() : Mesh());
        make_ = nullptr;  // what it held (the recipe's inputs) is no longer needed
    }
    return mesh_;
}

}  // namespace engine
