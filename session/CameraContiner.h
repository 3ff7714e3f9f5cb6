#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

/// A scene camera that trails a car at a fixed distance, on the car's line
/// and at its own height; with no car it drifts forward.
class CameraContiner : public engine::Component {
public:
    /// The last one woken.
    static inline CameraContiner* Instance = nullptr;

    /// The car to trail (authored; may be empty).
    engine::Weak<engine::Transform> car;
    /// Distance behind the car (authored).
    float distance = 0;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
};
