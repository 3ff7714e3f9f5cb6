#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
}

/// Bounces a widget up and down along a curve from its start position.
class CoinsJump : public engine::Component {
public:
    /// Height curve over seconds since waking, scaled by 20 (authored).
    std::function<float(float)> ac;
    /// The widget's rectangle.
    engine::Transform* rect = nullptr;
    /// Start local position.
    engine::Vec3 pos;
    /// Seconds since the widget woke.
    float timer = 0;

    void Awake() override;
    void Update() override;
};
