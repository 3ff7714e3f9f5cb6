#pragma once
#include <algorithm>
#include <vector>

namespace engine {

/// The components of one kind that are enabled and active right now, in the
/// order they became so. Components add themselves in OnEnable and remove
/// themselves in OnDisable (and, to be safe, when freed).
template <typename T>
class ActiveList {
public:
    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void Remove(T* c) {
        // The newest are the likeliest to go (pooled cars switching off).
        auto it = std::find(items_.rbegin(), items_.rend(), c);
        if (it != items_.rend()) items_.erase(std::next(it).base());
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
