#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {
class Transform;
}

/// Pins a widget at its start position for its first half second.
class TweenRight2Left : public engine::Component {
public:
    /// The widget's rectangle.
    engine::Transform* CurrTrans = nullptr;
    /// Start local position.
    engine::Vec3 CurrPos;
    /// Seconds since start.
    float tmpTime = 0;
    bool IsComplete = false;

    void Start() override;
    void Update() override;
};
