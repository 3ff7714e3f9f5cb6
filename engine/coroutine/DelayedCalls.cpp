/*
 * Keeps a list of callbacks with due times on the game clock and runs the due ones from Update.
 * Cancelling or finishing a call only marks it dead, and the sweep at the end of Update removes
 * it, so indices stay valid while callbacks run.
 */
#include "engine/coroutine/DelayedCalls.h"

#include <algorithm>

namespace engine {

DelayedCalls* DelayedCalls::current_ = nullptr;

void DelayedCalls::Add(Component* owner, std::function<void()> fn, float delay, float repeatRate) {
    calls_.push_back(
        {Weak<Component>(owner), owner, std::move(fn), now_ + std::max(0.0f, delay), repeatRate});
}

void DelayedCalls::CancelOwner(const Component* owner) {
    for (auto& c : calls_)
        if (c.ownerRaw == owner) c.dead = true;
}

bool DelayedCalls::HasOwner(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.dead && c.ownerRaw == owner; });
}

void DelayedCalls::Update(double gameTime) {
    now_ = gameTime;
    // Index loop: a call may add further calls.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].dead || calls_[i].due > gameTime) continue;
        if (!calls_[i].owner) {
            calls_[i].dead = true;
            continue;
        }
        // Copied out because fn may call Add, which can reallocate calls_ and leave a reference
        // into it dangling.
        std::function<void()> fn = calls_[i].fn;
        // Counting from the old due time avoids drift: due 2.0 at rate 0.5, run at 2.3, is next
        // due at 2.5.
        if (calls_[i].rate > 0)
            calls_[i].due += calls_[i].rate;
        else
            calls_[i].dead = true;
        fn();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }),
                 calls_.end());
}

}  // namespace engine
