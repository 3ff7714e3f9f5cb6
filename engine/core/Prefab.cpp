/*
 * Runs a prefab's builder between BeginBuild and EndBuild, so the new tree is complete and placed
 * before its components wake. A prefab without a builder is logged and gives nullptr.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

void BuildScope(const std::function<void()>& fn) {
    World* w = World::Current();
    w->BeginBuild();
    fn();
    w->EndBuild();
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    if (!prefab.build) {
        Debug::LogError("Instantiate: prefab '{}' has no builder", prefab.name);
        return nullptr;
    }
    World* w = World::Current();
    w->BeginBuild();
    GameObject* go = prefab.build();
    if (go) {
        // Parenting comes before the pose because position and rotation are world values, which
        // the setters convert using the new parent.
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    // Reached even when the builder returns null, so every BeginBuild is matched.
    w->EndBuild();
    return go;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Debug::LogError("Instantiate: prefab '{}' has no builder", prefab.name);
        return nullptr;
    }
    World* w = World::Current();
    w->BeginBuild();
    GameObject* go = prefab.build();
    if (go && parent) go->transform()->SetParent(parent, false);
    w->EndBuild();
    return go;
}

}  // namespace engine
