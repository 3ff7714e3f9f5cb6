#include "driver/CarModel.h"

#include <algorithm>
#include <cmath>

namespace {
// The sideways speed the driver's steering reaches at most (it asks for 9
// m/s, and the buttons' on and off keep it a little under).
constexpr float kMostSideways = 7.5f;
// How fast the steering buttons turn the wheel: full lock in a fifth of a second.
constexpr float kSteerRate = 5;
// The front zone: its share of the car's width, and how far it reaches
// behind and ahead of the nose.
constexpr float kZoneWidthShare = 0.9f;
constexpr float kZoneBehindNose = 0.25f;
constexpr float kZoneAheadOfNose = 2.25f;
}  // namespace

float CarModel::BrakeNeed(float gap, float closing, float guard) {
    if (closing <= kHarmlessClosing) return 0;
    const float room = std::max(gap - 0.6f - guard, 0.05f);
    const float shed = closing - kHarmlessClosing * 0.5f;
    return shed * shed / (2 * room);
}

float CarModel::BrakeAlong() const {
    return std::max(brake, 1.0f) * std::max(progress, 0.5f);
}

void CarModel::Pedals(bool found, float gap, float closing, float guard, bool leaving) {
    gap -= keepGap;
    const float need = found ? BrakeNeed(gap, closing, guard) : 0;
    const float full = BrakeAlong();
    if (need > full * (leaving ? 0.95f : 0.7f)) braking = true;
    if (braking && (!found || closing < 0.3f || need < full * 0.3f)) braking = false;
    // Close behind a car at its speed: ease off rather than push into it.
    tailing_ = found && gap < 4 && closing > -0.5f;
}

void CarModel::Step(float dt, bool found, float gap, float closing) {
    if (backIn >= 0 && (backIn -= dt) < 0) targetX = backX;
    const float side = std::min(kSidewaysShare * speed, kMostSideways);
    const float wanted = std::clamp((targetX - x) * 3.0f, -9.0f, 9.0f);
    const float turn = side * kSteerRate * dt;
    vx = std::clamp(vx + std::clamp(wanted - vx, -turn, turn), -side, side);
    x += vx * dt;

    Pedals(found, gap, closing, closing * dt, false);
    if (braking)
        speed -= brake * dt;
    else if (tailing_)
        speed -= 2 * dt;
    else
        speed += acc * dt;
    speed = std::clamp(speed, lowest, std::max(top, lowest));
    z += vz() * dt;
}

bool CarModel::InFrontZone(float x0, float x1, float z0, float z1) const {
    const float half = hw * kZoneWidthShare;
    return x1 > x - half && x0 < x + half && z0 < front() + kZoneAheadOfNose &&
           z1 > front() - kZoneBehindNose;
}
