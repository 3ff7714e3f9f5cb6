#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

/// A trailing dolly behind the player's car ("Camera/CameraBack"), smoothing
/// yaw and height, with a field of view that widens with the car's speed.
class SmoothFollowRig : public engine::Component {
public:
    /// The camera on the same object.
    engine::Weak<engine::Camera> currentCamera;
    /// The car's "Camera/CameraBack".
    engine::Weak<engine::Transform> target;
    engine::Weak<engine::Rigidbody> carRigidBody;
    float distance = 7;
    float height = 3;
    float heightDamping = 1;
    float rotationDamping = 1;
    float minFov = 40;
    float maxFov = 75;
    float speedDamp = 3;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Coroutine FindCar();
};
