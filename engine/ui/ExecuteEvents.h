#pragma once
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// Delivers one kind of notification (a handler interface T) to the
/// components of an object. Only enabled components on objects active in the
/// hierarchy receive anything; components added or removed by a handler
/// during delivery are neither called nor touched after they are gone.
class ExecuteEvents {
public:
    /// True when the object has a component that would receive T now.
    template <typename T>
    static bool CanHandle(const GameObject* go) {
        if (!Reachable(go)) return false;
        for (auto& c : go->components())
            if (Receives(c.get()) && Implements<T>(c.get())) return true;
        return false;
    }

    /// Calls call(handler) on every receiving component of go; true if there was one.
    template <typename T, typename F>
    static bool Execute(GameObject* go, F&& call) {
        // Most objects have no handler of T (the selected button asked for
        // its per-frame update, say): find that out without building a list.
        if (!CanHandle<T>(go)) return false;
        std::vector<Weak<Component>> targets;
        for (auto& c : go->components())
            if (Receives(c.get()) && Implements<T>(c.get())) targets.emplace_back(c.get());
        for (auto& w : targets) {
            Component* c = w.get();
            if (!c || !Receives(c)) continue;
            if (T* h = dynamic_cast<T*>(c)) call(*h);
        }
        return true;
    }

    /// The nearest object at or above go that can handle T, or null.
    template <typename T>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->parentObject())
            if (CanHandle<T>(g)) return g;
        return nullptr;
    }

    /// Delivers T to the nearest object at or above go that handles it; returns that object.
    template <typename T, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* target = GetEventHandler<T>(go);
        if (target) Execute<T>(target, call);
        return target;
    }

private:
    /// Whether components of c's class implement T. A failed cross-cast walks
    /// the whole class graph, and the event system asks every frame (the
    /// selected object's per-frame update, say), so the answer is kept per
    /// class: a component's class never changes once it is in the scene.
    template <typename T>
    static bool Implements(Component* c) {
        static std::unordered_map<const std::type_info*, bool> known;
        auto [it, fresh] = known.try_emplace(&typeid(*c), false);
        if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
        return it->second;
    }
    static bool Reachable(const GameObject* go) {
        return go && go->activeInHierarchy() && !go->IsDestroying();
    }
    static bool Receives(const Component* c) {
        return c->isActiveAndEnabled() && !c->IsDestroying();
    }
};

}  // namespace engine
