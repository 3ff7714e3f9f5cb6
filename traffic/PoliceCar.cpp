#include "traffic/PoliceCar.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "traffic/TrafficRules.h"

using namespace engine;

namespace {

constexpr float kProbeLength = 1000.0f;
constexpr float kProbeInterval = TrafficRules::lookInterval;
// Lead over the player at which chasing turns into blocking.
constexpr float kLead = TrafficRules::policeLead;
// Sideways speed while chasing, world units per second.
constexpr float kChaseSideways = TrafficRules::policeChaseSideways;
// Share of the forward speed used sideways while blocking.
constexpr float kBlockSideways = TrafficRules::policeBlockShare;
// Within this of the target x the car stops sliding.
constexpr float kOnTarget = TrafficRules::policeOnTarget;
// km/h to m/s as the speed rule uses it.
constexpr float kKmh = 0.277f;

}  // namespace

void PoliceCar::Start() {
    if (AudioSource* siren = audio.get()) siren->Play();
}

void PoliceCar::FixedUpdate() {
    PlayerCar* car = player.get();
    if (!car) return;
    const float dt = Time::deltaTime();
    const Vec3 pos = transform()->position();
    const float lead = pos.z - car->transform()->position().z;

    if (lead > d) {
        // Blocking: settle 2 m/s under the player until the player is level again.
        speed = Mathf::Lerp(speed, car->CurrentSpeed() * kKmh - 2.0f, dt);
        d = 0;
    } else {
        d = kLead;
        speed += 5.0f * dt;
        // The lane markers ride 2 behind the car so their rays start behind it.
        if (Transform* carrier = road.get())
            carrier->SetPosition(Vec3{carrier->position().x, pos.y, pos.z - 2.0f});
        t += dt;
        if (t > kProbeInterval) {
            t = 0;
            RayHit();
        }
    }
    Calu();
    Move(dt);
}

void PoliceCar::RayHit() {
    const std::size_t lanes = std::min<std::size_t>(roadWays.size(), hit.size());
    for (std::size_t i = 0; i < lanes; ++i) {
        Transform* marker = roadWays[i].get();
        RaycastHit h;
        hit[i] =
            marker && Physics::Raycast(marker->position(), Vec3::forward(), h, kProbeLength, lm)
                ? h.distance
                : 0.0f;
    }
}

int PoliceCar::Calu() {
    int best = 0;
    for (int i = 1; i < static_cast<int>(hit.size()); ++i)
        if (hit[i] > hit[best]) best = i;
    if (best < static_cast<int>(roadWays.size()))
        if (Transform* marker = roadWays[best].get()) gotoRoad = marker->position().x;
    dis = hit[best];
    roadId = best;
    return best;
}

void PoliceCar::Move(float dt) {
    PlayerCar* car = player.get();
    Transform* self = transform();
    self->Translate(Vec3{0, 0, speed * dt});

    // A fixed turn per step, not scaled by time.
    if (Transform* w = Wheel1.get()) w->Rotate(Vec3{speed, 0, 0});
    if (Transform* w = Wheel2.get()) w->Rotate(Vec3{speed, 0, 0});
    if (Transform* l = BlueLight.get()) l->Rotate(Vec3{0, 10, 0});
    if (Transform* l = RedLight.get()) l->Rotate(Vec3{0, 10, 0});

    // The police car stands at yaw 0, so world +x is its right.
    const Vec3 pos = self->position();
    const Vec3 carPos = car->transform()->position();
    if (pos.z < carPos.z + kLead) {
        const float dx = pos.x - gotoRoad;
        if (dx >= kOnTarget) {
            self->Translate(Vec3{-kChaseSideways * dt, 0, 0}, Space::World);
            steer = -1;
        } else if (dx <= -kOnTarget) {
            self->Translate(Vec3{kChaseSideways * dt, 0, 0}, Space::World);
            steer = 1;
        } else {
            steer = 0;
        }
    } else {
        const float dx = pos.x - carPos.x;
        const float side = speed * dt * kBlockSideways;
        if (dx >= kOnTarget) {
            self->Translate(Vec3{-side, 0, 0}, Space::World);
            steer = Mathf::Lerp(steer, -1, 2 * dt);
        } else if (dx <= -kOnTarget) {
            self->Translate(Vec3{side, 0, 0}, Space::World);
            steer = Mathf::Lerp(steer, 1, 2 * dt);
        } else {
            steer = Mathf::Lerp(steer, 0, 2 * dt);
        }
    }

    target = Quat::Euler(0, steer * angle, 0);
    if (Transform* b = body.get())
        b->SetRotation(Quat::Lerp(b->rotation(), target, dt * angleSpeed));
}
