#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;
class Transform;

/// A model template: a factory that builds an object tree with its authored
/// components and values. Instantiate runs Awake only after the build.
class Prefab {
public:
    Prefab() = default;
    Prefab(std::string name, std::function<GameObject*()> build)
        : name(std::move(name)), build(std::move(build)) {}
    std::string name;
    std::function<GameObject*()> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

using PrefabPtr = std::shared_ptr<const Prefab>;

/// Builds an instance at the root of the active scene (or under parent).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

/// Runs fn as one build: objects it creates get Awake/OnEnable after it returns.
void BuildScope(const std::function<void()>& fn);

}  // namespace engine
