#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vec3.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

/// A chase camera behind the player's car whose field of view widens with
/// the car's speed and whose turn follows faster the faster the car goes.
/// It finds the car by its "Player" tag once the first frame has ended.
class CamFollowWlt : public engine::Component {
public:
    /// The camera on the same object.
    engine::Weak<engine::Camera> currentCamera;
    /// The car's "Body/FollowPos".
    engine::Weak<engine::Transform> target;
    engine::Weak<engine::Rigidbody> carRigidBody;
    /// Distance behind the target.
    float distance = 10;
    /// Height above the target point.
    float height = 5;
    float heightDamping = 2;
    /// Recomputed every frame from the car's velocity.
    float rotationDamping = 3;
    /// Target point offset in the target's yaw frame.
    engine::Vec3 offset;
    /// Field-of-view range, degrees.
    float minFov = 60;
    float maxFov = 74;
    /// The car's speed in miles per hour.
    float speed = 0;
    /// Field-of-view smoothing rate.
    float speedDamp = 30;

    void Start() override;
    void Update() override;

private:
    engine::Coroutine FindCar();
};
