#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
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
            if (Implements<T>(c.get()) && Receives(c.get())) return true;
        return false;
    }

    /// Calls call(handler) on every receiving component of go; true if there was one.
    template <typename T, typename F>
    static bool Execute(GameObject* go, F&& call) {
        if (!Reachable(go)) return false;
        // Most objects have no handler of T (the selected button asked for
        // its per-frame update, say) or just one: find that out without
        // building a list.
        Component* first = nullptr;
        int count = 0;
        for (auto& c : go->components())
            if (Implements<T>(c.get()) && Receives(c.get()) && count++ == 0) first = c.get();
        if (count == 0) return false;
        if (count == 1) {
            call(*HandlerIn<T>(first));
            return true;
        }
        // Several (a button's own handler and a trigger's, say): all are
        // found first, a handler may change the components. A few fit
        // without allocating; a press reaches several objects each step the
        // driver works the pedals.
        constexpr int kInline = 4;
        std::array<Weak<Component>, kInline> few;
        std::vector<Weak<Component>> many;
        if (count > kInline) many.reserve(static_cast<std::size_t>(count));
        int found = 0;
        for (auto& c : go->components()) {
            if (!(Implements<T>(c.get()) && Receives(c.get()))) continue;
            if (count > kInline)
                many.emplace_back(c.get());
            else if (found < kInline)
                few[static_cast<std::size_t>(found++)] = Weak<Component>(c.get());
        }
        auto deliver = [&](Weak<Component>& w) {
            Component* c = w.get();
            if (c && Receives(c)) call(*HandlerIn<T>(c));
        };
        if (count > kInline)
            for (auto& w : many)
                deliver(w);
        else
            for (int i = 0; i < found; ++i)
                deliver(few[static_cast<std::size_t>(i)]);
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

    /// c, which implements T, as its T. The cast across the class graph costs
    /// as much as the delivery itself; but every object of one class holds
    /// its T part at the same distance from its Component part, so the
    /// distance is found once per class and kept.
    template <typename T>
    static T* HandlerIn(Component* c) {
        static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
        static std::vector<std::ptrdiff_t> offsets;  // by type number
        const std::uint32_t id = c->typeId();
        if (id == 0) return dynamic_cast<T*>(c);  // not numbered
        if (id >= offsets.size()) offsets.resize(id + 1, kUnknown);
        std::ptrdiff_t& offset = offsets[id];
        if (offset == kUnknown)
            offset = reinterpret_cast<char*>(dynamic_cast<T*>(c)) - reinterpret_cast<char*>(c);
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }

private:
    /// Whether components of c's class implement T (asked before Receives:
    /// the cheaper question, which most components answer no). A failed cross-cast walks
    /// the whole class graph, and the event system asks every frame (the
    /// selected object's per-frame update, say), so the answer is kept per
    /// class: a component's class never changes once it is in the scene.
    template <typename T>
    static bool Implements(const Component* c) {
        return Component::IsA<T>(c);
    }
    static bool Reachable(const GameObject* go) {
        return go && go->activeInHierarchy() && !go->IsDestroying();
    }
    static bool Receives(const Component* c) {
        // isActiveAndEnabled, asked of every component on the way up at every press.
        const GameObject* go = c->gameObject();
        return c->enabled() && go && go->activeInHierarchy() && !c->IsDestroying();
    }
};

}  // namespace engine
