#include "traffic/CarAI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "foundation/MapManager.h"
#include "foundation/Tag.h"
#include "traffic/RoadSetting.h"
#include "traffic/TrafficRules.h"
#include "traffic/TrafficSession.h"

using namespace engine;

namespace {

// Probe length along the road, and how fast the zones and probes change speed.
constexpr float kProbeLength = TrafficRules::lookLength;
constexpr float kProbeInterval = TrafficRules::lookInterval;
constexpr float kSpeedRate = TrafficRules::speedRate;
// Sideways drift of a lane change, world units per second, and how close to
// the target lane counts as arrived.
constexpr float kDrift = TrafficRules::drift;
constexpr float kArrived = TrafficRules::arrived;

bool TwoWayRoad() {
    auto* maps = MapManager::Instance;
    return maps && maps->currentMap && maps->currentMap->type == Map::Type::Two;
}

}  // namespace

void CarAI::Awake() {
    rig = GetComponent<Rigidbody>();
    if (RoadSetting* road = RoadSetting::Instance)
        roadWay = road->roadWay;
    else
        Debug::LogWarning("CarAI: no road in the scene; lane positions left at 0");
}

void CarAI::Start() {
    FaceTraffic();
}

void CarAI::BeforeGetObject() {
    const TrafficSession& session = TrafficSession::Current();
    const float aiSpeed = session.AiSpeed();
    speed = Random::Range(aiSpeed, aiSpeed + 10.0f);
    restimer = static_cast<float>(Random::Range(6, 10));
    timer = 0;
    type = static_cast<AIType>(Random::Range(0, 2));
    if (session.Police()) type = AIType::Vertical;
    // A lane change cut short by the last trip's return to the pool must not
    // carry on here: its target may lie on the other side of a two-way road.
    change = false;
    // The engine keeps a body's velocity while it sleeps in the pool; a knock
    // from the player on the last trip must not push this one.
    if (Rigidbody* body = rig.get()) body->velocity = Vec3::zero();
    FaceTraffic();
}

void CarAI::FaceTraffic() {
    if (!TwoWayRoad()) return;
    const bool oncoming = way == Way::One || way == Way::Two;
    transform()->SetRotation(Quat::Euler(0, oncoming ? 180.0f : 0.0f, 0));
}

void CarAI::FixedUpdate() {
    const float dt = Time::deltaTime();
    if (type == AIType::Chanage)
        ChangeStep(dt);
    else
        transform()->Translate(Vec3{0, 0, speed * dt});

    t += dt;
    if (t > kProbeInterval) {
        t = 0;
        RayHit();
    }
    if (addSpeed) ChangeSpeed(kSpeedRate * dt);
    if (minSpeed) ChangeSpeed(-kSpeedRate * dt);
}

void CarAI::ChangeSpeed(float dv) {
    speed = std::max(0.0f, speed + dv);
}

void CarAI::ChangeStep(float dt) {
    timer += dt;
    if (timer >= restimer) {
        // No new change is armed while this one runs.
        restimer = 10000;
        change = true;
        RandomWay();
    }
    transform()->Translate(Vec3{0, 0, speed * dt});
    if (!change) return;

    // The drift runs along world x whichever way the car faces.
    const float dx = transform()->position().x - temp;
    if (dx >= kArrived) {
        transform()->Translate(Vec3{-kDrift * dt, 0, 0}, Space::World);
    } else if (dx < -kArrived) {
        transform()->Translate(Vec3{kDrift * dt, 0, 0}, Space::World);
    } else {
        timer = 0;
        change = false;
        restimer = static_cast<float>(Random::Range(3, 5));
    }
}

void CarAI::RandomWay() {
    Way next;
    if (TwoWayRoad()) {
        // Cars keep to their own direction's side.
        const bool far = Random::Range(0, 2) == 1;
        if (way == Way::Three || way == Way::Foure)
            next = far ? Way::Foure : Way::Three;
        else
            next = far ? Way::Two : Way::One;
    } else {
        next = static_cast<Way>(Random::Range(0, 4));
    }
    temp = roadWay[static_cast<int>(next)];
    way = next;
}

void CarAI::RayHit() {
    // Along world z, not the car's own axes: an oncoming car slows for what is behind it.
    const Vec3 origin = transform()->position();
    minSpeed = Physics::Raycast(origin, Vec3::forward(), kProbeLength, lm);
    addSpeed = Physics::Raycast(origin, Vec3::back(), kProbeLength, lm);
}

void CarAI::RedLight(bool b) {
    if (GameObject* light = lightRed.get()) light->SetActive(b);
}

void CarAI::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag(Tag::Player)) return;
    // The player knocks the car ahead.
    if (Rigidbody* body = rig.get()) body->velocity = Vec3{0, 0, 15};
}
