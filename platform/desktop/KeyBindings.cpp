/*
 * Appends key bindings to a list, hands back each new one's index, and raises a version on every
 * add or clear.
 */
#include "platform/desktop/KeyBindings.h"

namespace platform {

int KeyBindings::Bind(std::vector<engine::Key> keys, std::vector<std::string> widgets, float tilt) {
    bindings_.push_back({std::move(keys), std::move(widgets), tilt});
    ++version_;
    return static_cast<int>(bindings_.size()) - 1;
}

void KeyBindings::Clear() {
    bindings_.clear();
    ++version_;
}

}  // namespace platform
