/*
 * Keeps the binding list and raises its version on every edit, so ControlKeys::Sync drops its old
 * press states.
 */
#include "screens/controls/KeyBindings.h"

int KeyBindings::Bind(std::vector<engine::Key> keys, std::vector<std::string> widgets, float tilt,
                      std::vector<engine::Key> padKeys) {
    // Copied here, before keys is moved from below.
    if (padKeys.empty()) padKeys = keys;
    bindings_.push_back({std::move(keys), std::move(widgets), tilt, std::move(padKeys)});
    ++version_;
    return static_cast<int>(bindings_.size()) - 1;
}

void KeyBindings::Clear() {
    bindings_.clear();
    ++version_;
}
