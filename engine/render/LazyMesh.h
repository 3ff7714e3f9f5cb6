#pragma once
#include <functional>
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

/// A mesh made the first time something draws it. A run without a window
/// draws nothing, so scenery it never shows costs it nothing to build; a
/// window builds it on its first frame. Asked for on the game's thread.
class LazyMesh {
public:
    explicit LazyMesh(std::function<Mesh()> make) : make_(std::move(make)) {}

    /// The mesh, made by the first call.
    const MeshPtr& Get() const;
    bool made() const { return mesh_ != nullptr; }

private:
    mutable std::function<Mesh()> make_;
    mutable MeshPtr mesh_;
};

using LazyMeshPtr = std::shared_ptr<const LazyMesh>;

}  // namespace engine
