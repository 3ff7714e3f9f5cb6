#include "driver/Autopilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/Tag.h"
#include "session/GameMgr.h"
#include "session/InputSystem.h"
#include "session/LineCarControl.h"
#include "traffic/RoadSetting.h"

using engine::Vec3;

namespace {
// Rays start a little ahead of the car's own box and at bumper height.
constexpr float kRayHeight = 0.6f;
constexpr float kNoseOffset = 3.0f;

bool IsOwnCar(const engine::RaycastHit& hit, const LineCarControl& car) {
    return hit.collider && hit.collider->transform()->root() == car.transform()->root();
}
}  // namespace

Autopilot::Autopilot(std::unique_ptr<DriverControls> controls) : controls_(std::move(controls)) {}

void Autopilot::Update() {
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
    Vec3 p = car.transform()->position();
    Vec3 origin{laneX, p.y + kRayHeight, p.z + kNoseOffset};
    for (const auto& hit : engine::Physics::RaycastAll(origin, Vec3::forward(), lookAhead,
                                                       engine::Physics::AllLayers,
                                                       engine::QueryTriggerInteraction::Ignore)) {
        if (IsOwnCar(hit, car)) continue;
        if (hit.collider->CompareTag(Tag::Wall)) continue;
        return hit.distance;
    }
    return lookAhead;
}

bool Autopilot::Beside(const LineCarControl& car, float laneX) const {
    // Something alongside in that lane, from a car length behind to one ahead.
    Vec3 p = car.transform()->position();
    Vec3 origin{laneX, p.y + kRayHeight, p.z - 7.0f};
    for (const auto& hit : engine::Physics::RaycastAll(origin, Vec3::forward(), 7.0f + kNoseOffset + 2,
                                                       engine::Physics::AllLayers,
                                                       engine::QueryTriggerInteraction::Ignore)) {
        if (IsOwnCar(hit, car) || hit.collider->CompareTag(Tag::Wall)) continue;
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

    int current = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(lanes[i] - x) < std::fabs(lanes[current] - x)) current = i;
    if (target_ < 0) target_ = current;

    std::array<float, 4> score{};
    for (int i = 0; i < 4; ++i) {
        room_[i] = RoomAhead(car, lanes[i]);
        score[i] = room_[i] + PickupBonus(car, lanes[i]) - 4.0f * std::abs(i - current);
    }
    // Only move one lane at a time, and only into a lane with nothing alongside.
    int best = target_;
    for (int i = 0; i < 4; ++i) {
        if (std::abs(i - current) > 1) continue;
        if (i != current && Beside(car, lanes[i])) continue;
        if (score[i] > score[best] + (best == target_ ? switchMargin : 0)) best = i;
    }
    if (std::abs(best - current) > 1 || (best != current && Beside(car, lanes[best]))) best = current;
    target_ = best;

    // Steer: ask for a steering value that brings the car onto the lane line
    // and press the button that moves the wheel towards it.
    const float error = lanes[target_] - x;
    const float wanted = engine::Mathf::Clamp(error * 0.35f, -1.0f, 1.0f);
    const float steer = InputSystem::inputSystem->steerInput;
    controls_->SteerRight(std::fabs(error) > 0.15f && steer < wanted - 0.08f);
    controls_->SteerLeft(std::fabs(error) > 0.15f && steer > wanted + 0.08f);

    // Pedals: full throttle unless the lane ahead is closing in.
    const float speed = car.speed;
    const float ahead = room_[current];
    const float safe = 8.0f + speed * 0.9f;
    const bool boxedIn = ahead < safe && target_ == current;
    controls_->Throttle(!boxedIn);
    controls_->Brake(boxedIn && ahead < safe * 0.7f);

    // Boost on open road with fuel in the tank; let go when traffic comes close.
    if (!boosting_ && car.Fuel > 2.0f && ahead >= lookAhead * 0.8f && target_ == current) boosting_ = true;
    if (boosting_ && (car.Fuel <= 0.0f || ahead < 60.0f)) boosting_ = false;
    controls_->Boost(boosting_);
}
