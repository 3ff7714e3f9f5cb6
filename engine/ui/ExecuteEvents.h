#pragma once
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
            if (Receives(c.get()) && dynamic_cast<T*>(c.get())) return true;
        return false;
    }

    /// Calls call(handler) on every receiving component of go; true if there was one.
    template <typename T, typename F>
    static bool Execute(GameObject* go, F&& call) {
        if (!Reachable(go)) return false;
        std::vector<Weak<Component>> targets;
        for (auto& c : go->components())
            if (Receives(c.get()) && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
        for (auto& w : targets) {
            Component* c = w.get();
            if (!c || !Receives(c)) continue;
            if (T* h = dynamic_cast<T*>(c)) call(*h);
        }
        return !targets.empty();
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
    static bool Reachable(const GameObject* go) {
        return go && go->activeInHierarchy() && !go->IsDestroying();
    }
    static bool Receives(const Component* c) {
        return c->isActiveAndEnabled() && !c->IsDestroying();
    }
};

}  // namespace engine
