/*
 * Places the camera behind the car each frame. Start launches a single search that fills target
 * and carRigidBody, and Update does nothing until both are there. The car's speed then sets the
 * field of view and the turn rate.
 */
#include "session/CamFollowWlt.h"

#include <cmath>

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

void CamFollowWlt::Start() {
    currentCamera = GetComponent<engine::Camera>();
    StartCoroutine(FindCar());
}

engine::Coroutine CamFollowWlt::FindCar() {
    // The car is placed during the scene's start-up; look once that frame is over.
    co_await engine::WaitForEndOfFrame{};
    if (engine::GameObject* player = engine::GameObject::FindWithTag(Tag::Player)) {
        carRigidBody = player->GetComponent<engine::Rigidbody>();
        target = player->transform()->Find("Body/FollowPos");
    }
}

void CamFollowWlt::Update() {
    engine::Transform* t = target.get();
    engine::Rigidbody* rb = carRigidBody.get();
    if (!t || !rb) return;
    const float dt = engine::Time::deltaTime();
    const float carSpeed = rb->velocity.Magnitude();
    engine::Transform* self = transform();

    speed = carSpeed * kMsToMph;
    if (auto* cam = currentCamera.get()) {
        // With the default range, 50 mph aims at 60 + 50 / 5 = 70 degrees; beyond 70 mph the clamp
        // stops the view at 74.
        float fov = Mathf::Lerp(cam->fieldOfView, minFov + std::fabs(speed / 5), dt * speedDamp);
        cam->fieldOfView = Mathf::Clamp(fov, minFov, maxFov);
    }

    float wantedAngle = t->eulerAngles().y;
    Vec3 wantedPos = t->position() + Quat::Euler(0, wantedAngle, 0) * offset;
    // At 4 units a second the factor is 0.3 and the rate 174; at rest it is 0, so the camera keeps
    // its yaw.
    rotationDamping = Mathf::Lerp(0, 580, carSpeed * 3 / 40);

    float yaw = Mathf::LerpAngle(self->eulerAngles().y, wantedAngle, rotationDamping * dt);
    float y = Mathf::Lerp(self->position().y, height + wantedPos.y, heightDamping * dt);

    // Steps back along the smoothed yaw, not the car's own, so the camera swings round late in a
    // turn.
    Vec3 pos = wantedPos - Quat::Euler(0, yaw, 0) * Vec3::forward() * distance;
    pos.y = y;
    self->SetPosition(pos);
    // Has to follow SetPosition, since the aim depends on where the camera now stands.
    self->LookAt(wantedPos);
}
