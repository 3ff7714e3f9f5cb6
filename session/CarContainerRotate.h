#pragma once
#include "engine/core/Component.h"

/// The garage turntable: turns about its own up axis.
class CarContainerRotate : public engine::Component {
public:
    /// Degrees per second (authored).
    float speed = 0;

    void Update() override;
};
