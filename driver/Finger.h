#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace engine {
class GameObject;
}

/// A finger on the touch screen: presses an on-screen widget, found by name
/// among the active objects, at its centre, and lifts where it went down.
class Finger {
public:
    explicit Finger(int pointerId) : id_(pointerId) {}
    /// Presses the first of the named widgets that is on screen; false if none is.
    bool Press(const std::vector<std::string>& names);
    void Lift();
    bool down() const { return down_; }

    /// Centre of an active widget in screen pixels; false when it is not on screen.
    static bool CentreOf(const std::string& name, engine::Vec2& centre);

private:
    /// The active widget of that name, remembered from the last search.
    engine::GameObject* Widget(const std::string& name);

    int id_;
    bool down_ = false;
    std::size_t last_ = 0;  // which of the names the last press found
    engine::Vec2 at_;
    std::vector<std::pair<std::string, engine::Weak<engine::GameObject>>> seen_;
};
