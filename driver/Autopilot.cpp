#include "driver/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/Map.h"
#include "foundation/MapManager.h"
#include "foundation/Tag.h"
#include "session/GameMgr.h"
#include "session/InputSystem.h"
#include "session/LineCarControl.h"
#include "traffic/RoadSetting.h"

using engine::Vec3;

namespace {
// Rays start at the car's middle (a box a ray starts in is not seen, so they
// must not start inside a car just ahead) and at bumper height; distances are
// then measured from the nose.
constexpr float kRayHeight = 0.6f;
constexpr float kNoseOffset = 2.3f;

bool IsOwnCar(const engine::RaycastHit& hit, const LineCarControl& car) {
    return hit.collider && hit.collider->transform()->root() == car.transform()->root();
}
}  // namespace

Autopilot::Autopilot(std::unique_ptr<DriverControls> controls) : controls_(std::move(controls)) {}

void Autopilot::FixedUpdate() {
    GameMgr* mgr = GameMgr::Instance;
    LineCarControl* car = mgr ? mgr->lineCarControl.get() : nullptr;
    if (!car || !InputSystem::inputSystem || !RoadSetting::Instance || mgr->runEnded()) {
        if (controls_) controls_->ReleaseAll();
        boosting_ = false;
        target_ = -1;
        return;
    }
    // The driver steers with the on-screen buttons, a control type every player can pick.
    if (!InputSystem::inputSystem->arrowInput) InputSystem::inputSystem->SwitchController(1);
    Drive(*car);
}

float Autopilot::RoomAhead(const LineCarControl& car, float laneX) const {
    // Three rays across the lane, so a car straddling two lanes is seen in both.
    Vec3 p = car.transform()->position();
    float room = lookAhead;
    for (float offset : {-0.9f, 0.0f, 0.9f}) {
        Vec3 origin{laneX + offset, p.y + kRayHeight, p.z};
        for (const auto& hit : engine::Physics::RaycastAll(origin, Vec3::forward(), room + kNoseOffset,
                                                           engine::Physics::AllLayers,
                                                           engine::QueryTriggerInteraction::Ignore)) {
            // A touch of the police car ends nothing: only traffic counts as room lost.
            if (IsOwnCar(hit, car) || hit.collider->CompareTag(Tag::Wall) ||
                hit.collider->CompareTag(Tag::Police))
                continue;
            room = std::min(room, std::max(0.0f, hit.distance - kNoseOffset));
            break;
        }
    }
    return room;
}

bool Autopilot::Beside(const LineCarControl& car, float laneX) const {
    // Something alongside in that lane, from a car length behind to one ahead.
    Vec3 p = car.transform()->position();
    Vec3 origin{laneX, p.y + kRayHeight, p.z - 10.0f};
    for (const auto& hit : engine::Physics::RaycastAll(origin, Vec3::forward(), 10.0f + kNoseOffset + 3,
                                                       engine::Physics::AllLayers,
                                                       engine::QueryTriggerInteraction::Ignore)) {
        if (IsOwnCar(hit, car) || hit.collider->CompareTag(Tag::Wall) ||
            hit.collider->CompareTag(Tag::Police))
            continue;
        return true;
    }
    return false;
}

float Autopilot::PickupBonus(const LineCarControl& car, float laneX) const {
    float bonus = 0;
    Vec3 p = car.transform()->position();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tag::AddTime)) {
        Vec3 q = go->transform()->position();
        if (q.z > p.z + 5 && q.z < p.z + 90 && std::fabs(q.x - laneX) < 1.5f) bonus = 40;
    }
    return bonus;
}

void Autopilot::Drive(LineCarControl& car) {
    const auto& lanes = RoadSetting::Instance->roadWay;
    const float x = car.transform()->position().x;
    const float dt = engine::Time::deltaTime();
    const float speed = car.speed;
    struct ZKeeper {
        float& z;
        float now;
        ~ZKeeper() { z = now; }
    } keepZ{lastZ_, car.transform()->position().z};
    const bool twoWay = MapManager::Instance && MapManager::Instance->currentMap &&
                        MapManager::Instance->currentMap->type == Map::Type::Two;

    int current = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(lanes[i] - x) < std::fabs(lanes[current] - x)) current = i;
    if (target_ < 0) target_ = current;

    // Time to reach what is ahead in each lane: the room over the speed at
    // which it closes (watched from frame to frame, so oncoming cars count
    // for their own speed too).
    std::array<float, 4> seconds{};
    for (int i = 0; i < 4; ++i) {
        float r = RoomAhead(car, lanes[i]);
        if (dt > 0 && r < lookAhead && room_[i] < lookAhead && room_[i] > 0) {
            float c = (room_[i] - r) / dt;
            closing_[i] += (c - closing_[i]) * 0.3f;
        } else if (r >= lookAhead) {
            closing_[i] = 0;
        }
        room_[i] = r;
        float close = std::max(closing_[i], 0.5f);
        seconds[i] = r >= lookAhead ? openRoad : std::min(openRoad, r / close);
    }

    std::array<float, 4> score{};
    for (int i = 0; i < 4; ++i) {
        score[i] = seconds[i] + PickupBonus(car, lanes[i]) - 0.3f * std::abs(i - current);
        // On the two-way road the first two lanes come towards us: keep to our side.
        if (twoWay && i < 2) score[i] -= 2.5f;
    }
    int best = target_;
    for (int i = 0; i < 4; ++i)
        if (score[i] > score[best] + (best == target_ ? switchMargin : 0)) best = i;
    // Head for it one lane at a time, and only into a lane with nothing alongside.
    int next = best == current ? current : current + (best > current ? 1 : -1);
    // The lane in between must itself leave time to get across it.
    if (next != current && (Beside(car, lanes[next]) ||
                            (seconds[next] < 1.5f && seconds[next] < seconds[current] + 0.3f)))
        next = current;
    target_ = next;

    // Steer: ask for a sideways speed that brings the car onto the lane line
    // and press the button that moves towards it. The buttons answer a frame
    // late and the wheel jumps to centre when the other side is pressed, so
    // this works on the car's sideways speed rather than on the wheel.
    const float error = lanes[target_] - x;
    const float lateral = dt > 0 && lastX_ > -1e8f ? (x - lastX_) / dt : 0.0f;
    lastX_ = x;
    const float wantedSpeed = engine::Mathf::Clamp(error * 2.5f, -7.0f, 7.0f);
    const bool settled = std::fabs(error) < 0.15f && std::fabs(lateral) < 0.5f;
    controls_->SteerRight(!settled && lateral < wantedSpeed - 0.8f);
    controls_->SteerLeft(!settled && lateral > wantedSpeed + 0.8f);

    // Pedals: full throttle unless what is right ahead (in the lane, or on the
    // car's own line while it changes lanes) is closing in with no way out.
    const float straight = RoomAhead(car, x);
    const float ahead =
        std::min(seconds[current], straight >= lookAhead ? openRoad : straight / std::max(closing_[current], 0.5f));
    // Boxed in: hold the speed of the car ahead (its speed is the car's own
    // progress less the closing speed), so a touch is only a nudge.
    const bool boxedIn = ahead < 3.0f && target_ == current;
    const float progress = dt > 0 && lastZ_ > -1e8f ? (car.transform()->position().z - lastZ_) / dt : speed;
    const float theirs = progress - closing_[current];
    const bool tooFast = speed > theirs + 0.3f;
    // Something cutting in right ahead: brake even while moving over.
    const bool emergency = ahead < 1.0f && tooFast;
    controls_->Throttle(!emergency && (!boxedIn || !tooFast));
    controls_->Brake(emergency || (boxedIn && tooFast));

    // Boost on open road with fuel in the tank; let go when traffic comes close.
    const bool racing = GameMgr::Instance && GameMgr::Instance->start;
    if (!boosting_ && racing && car.Fuel > 2.0f && ahead >= openRoad && target_ == current) boosting_ = true;
    if (boosting_ && (car.Fuel <= 0.0f || ahead < 4.0f)) boosting_ = false;
    controls_->Boost(boosting_);
}
