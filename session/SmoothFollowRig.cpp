/*
 * Trails the player's car with damped yaw and height, and widens the view with speed. Start
 * launches FindCar, which looks once, at the end of a frame, for the tagged player; until both its
 * anchor and rigid body are found, LateUpdate leaves the camera alone.
 */
#include "session/SmoothFollowRig.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "foundation/Tag.h"

using engine::Mathf;
using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kMsToMph = 2.2369363f;
}

void SmoothFollowRig::Awake() {
    currentCamera = GetComponent<engine::Camera>();
}

void SmoothFollowRig::Start() {
    StartCoroutine(FindCar());
}

engine::Coroutine SmoothFollowRig::FindCar() {
    co_await engine::WaitForEndOfFrame{};
    if (engine::GameObject* player = engine::GameObject::FindWithTag(Tag::Player)) {
        target = player->transform()->Find("Camera/CameraBack");
        carRigidBody = player->GetComponent<engine::Rigidbody>();
    }
}

void SmoothFollowRig::LateUpdate() {
    engine::Transform* t = target.get();
    engine::Rigidbody* rb = carRigidBody.get();
    if (!t || !rb) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();

    if (auto* cam = currentCamera.get()) {
        // At 20 m/s this is 44.7 / 5, so the view aims for about 8.9 above minFov, and the clamp
        // below caps it at maxFov.
        float wanted = rb->velocity.Magnitude() * kMsToMph / 5 + minFov;
        cam->fieldOfView =
            Mathf::Clamp(Mathf::Lerp(cam->fieldOfView, wanted, dt * speedDamp), minFov, maxFov);
    }
    float yaw = Mathf::LerpAngle(self->eulerAngles().y, t->eulerAngles().y, rotationDamping * dt);
    float y = Mathf::Lerp(self->position().y, t->position().y + height, heightDamping * dt);
    Vec3 pos = t->position() - Quat::Euler(0, yaw, 0) * Vec3::forward() * distance;
    // Replaces the height taken from the anchor, so vertical movement follows its own damping.
    pos.y = y;
    self->SetPosition(pos);
    self->LookAt(t->position());
}
