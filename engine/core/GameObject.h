#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A named node of the scene graph. It owns its components and its children;
/// root objects are owned by their scene.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    /// 0..31; writes are stamped on the LayerClock (ray casts sort colliders by layer).
    Tracked<int, LayerClock> layer = 0;

    /// Creates an object at the root of the active scene, or under parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component; constructor arguments are forwarded. On an active
    /// object Awake (and OnEnable) run before this returns, except while a
    /// scene or prefab is being built, when they wait for the build to end.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), Component::HookMaskOf<T>(), Component::TypeIdOf<T>());
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    /// Searches this object and its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// Searches this object and its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }
    /// Every Component::Hook a component of this object has had (kept when
    /// the component goes), so callers can skip objects nobody listens on.
    std::uint32_t componentHooks() const { return componentHooks_; }
    /// The HierarchyClock stamp of the latest change to the scene graph at
    /// or below this object: an object or component made or freed, a parent
    /// or a sibling order changed. What is gathered from a subtree (a
    /// canvas's draw list) stays right while this stays the same.
    std::uint64_t treeChangedAt() const { return treeChangedAt_; }

    /// First active object with this name in any loaded scene.
    static GameObject* Find(std::string_view name);
    /// First active object with this tag in any loaded scene.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);
    /// Stamps a change of the scene graph on `from` and every ancestor.
    static void NoteTreeChange(GameObject* from, std::uint64_t stamp) {
        for (GameObject* g = from; g; g = g->parent_)
            g->treeChangedAt_ = stamp;
    }
    void Attach(std::unique_ptr<Component> c, std::uint32_t hooks, std::uint32_t typeId);
    /// c as a T, or null: a final T is told by its type number, other
    /// component classes by what their class is known to be; only a cast
    /// across to an interface still needs the run-time cast.
    template <typename T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return c->typeId() == Component::TypeIdOf<T>() ? static_cast<T*>(c) : nullptr;
        else if constexpr (std::is_base_of_v<Component, T>)
            return Component::IsA<T>(c) ? static_cast<T*>(c) : nullptr;
        else
            return Component::IsA<T>(c) ? dynamic_cast<T*>(c) : nullptr;
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (auto& ch : children_)
            ch->CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::uint32_t componentHooks_ = 0;
    std::uint64_t treeChangedAt_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
