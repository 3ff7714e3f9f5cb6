#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

/// Calls made after a delay of game time on behalf of a component
/// (Component::Invoke, InvokeRepeating); they end with the component.
class DelayedCalls {
public:
    static DelayedCalls* Current() { return current_; }
    static void SetCurrent(DelayedCalls* d) { current_ = d; }

    void Add(Component* owner, std::function<void()> fn, float delay, float repeatRate);
    void CancelOwner(const Component* owner);
    bool HasOwner(const Component* owner) const;
    /// Runs the calls that are due at this game time.
    void Update(double gameTime);
    void SetNow(double gameTime) { now_ = gameTime; }

private:
    struct Call {
        Weak<Component> owner;
        const Component* ownerRaw;
        std::function<void()> fn;
        double due;
        float rate;
        bool dead = false;
    };
    static DelayedCalls* current_;
    std::vector<Call> calls_;
    double now_ = 0;
};

}  // namespace engine
