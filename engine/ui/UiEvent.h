#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners called in the order they were added (a widget's
/// onClick, a drop-down's onValueChanged). Assigning a fresh UiEvent replaces
/// every listener at once.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the returned id removes it again.
    int AddListener(Listener fn) {
        if (!fn) return 0;
        listeners_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Calls every listener. The list is copied first, so listeners may add or
    /// remove listeners (or replace the event) while it runs.
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
