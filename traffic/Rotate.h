#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

/// Spins its object about the vertical axis at 100 degrees per second.
class Rotate : public engine::Component {
public:
    /// World Euler angles given to the object each frame.
    engine::Vec3 angle;

    void Start() override;
    void Update() override;
};
