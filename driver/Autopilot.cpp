#include "driver/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "session/GameMgr.h"
#include "session/InputSystem.h"

namespace {
// Room kept on each side of the car's own width when it judges a band of road.
constexpr float kSideRoom = 0.35f;
// A touch at no more than this closing speed ends nothing (only a scrape).
constexpr float kHarmlessClosing = 0.8f;
// Sideways speed at full steer as a share of the car's speed.
constexpr float kSidewaysShare = 0.45f;
// Seconds the steering buttons take to turn the wheel fully.
constexpr float kSteerRamp = 0.25f;
// The lowest speed the car drives at, whatever the pedals do (28 km/h).
constexpr float kLowestSpeed = 28 / 3.6f;
// A car ahead must go at least this much under the lowest speed less the
// harmless touch to be one the car cannot follow.
constexpr float kFollowMargin = 0.6f;
// How far ahead of the nose a chasing police car still darts into the car.
constexpr float kPoliceReach = 12;
// Room kept from a chasing police car's path, each side.
constexpr float kPoliceRoom = 0.3f;
// Half the width of the widest traffic car.
constexpr float kWidestHalf = 1.2f;
// The fastest a car comes the other way, m/s.
constexpr float kOncomingTop = 20;
// How far short of the spawn distance a new car's tail can be, metres.
constexpr float kSpawnSlack = 5;
// On the two-way road, the car's own side is shut when the best place on
// it stays open for less than this many seconds.
constexpr float kShut = 1.0f;
// ... and the oncoming lane is a way out only when it stays open this long.
constexpr float kWayOut = 2.0f;
// How far ahead a car's slowing down or speeding up is carried on, seconds.
constexpr float kSlowingFor = 2.0f;

// Seconds until a gap of distance metres closes, at closing m/s now, while
// the car ahead changes its speed by accel m/s per second (for kSlowingFor
// seconds, then it keeps its speed); infinity when it never does.
float MeetTime(float distance, float closing, float accel) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    if (distance <= 0) return 0;
    // The gap left at t: distance - closing t + accel t^2 / 2.
    const float a = accel / 2;
    float t = kNever;
    if (std::fabs(a) < 1e-3f) {
        if (closing > 0.05f) t = distance / closing;
    } else if (const float disc = closing * closing - 4 * a * distance; disc >= 0) {
        const float root = std::sqrt(disc);
        // The smaller root that is not behind us.
        const float r1 = (closing - root) / (2 * a), r2 = (closing + root) / (2 * a);
        const float lo = std::min(r1, r2), hi = std::max(r1, r2);
        t = lo >= 0 ? lo : (hi >= 0 ? hi : kNever);
    }
    if (t <= kSlowingFor) return t;
    const float T = kSlowingFor;
    const float left = distance - closing * T + a * T * T;
    const float then = closing - accel * T;
    return then > 0.05f ? T + std::max(left, 0.0f) / then : kNever;
}
}  // namespace

Autopilot::Autopilot(std::unique_ptr<DriverControls> controls) : controls_(std::move(controls)) {}

void Autopilot::FixedUpdate() {
    const float dt = engine::Time::deltaTime();
    GameMgr* mgr = GameMgr::Instance;
    if (!InputSystem::inputSystem || !mgr || mgr->runEnded() || !view_.Look(dt)) {
        if (controls_) controls_->ReleaseAll();
        view_.Reset();
        boosting_ = braking_ = driving_ = false;
        return;
    }
    // The driver steers with the on-screen buttons, a control type every player can pick.
    if (!InputSystem::inputSystem->arrowInput) InputSystem::inputSystem->SwitchController(1);
    if (!driving_) {
        targetX_ = view_.me.x;
        // The run stops at once on a crash: the log hears of it first.
        if (log_.on() && !chained_) {
            chained_ = true;
            mgr->onRunEnded = [this, then = mgr->onRunEnded](GameMgr::RunEnd how) {
                if (how == GameMgr::RunEnd::Crash) log_.Crashed(engine::Time::time());
                if (then) then(how);
            };
        }
    }
    driving_ = true;
    Drive(dt);
}

void Autopilot::SeeObstacles() {
    const RoadView::Me& me = view_.me;
    obstacles_.clear();
    for (const RoadView::Car& c : view_.cars) {
        // The police car catching up darts across to the lane it picked and
        // shoves whatever is in its way: from behind, beside or just ahead,
        // its path across, and the lane it heads for, are no place to be.
        if (c.police && c.chasing && c.zFront > me.zBack - 40 &&
            c.zBack < me.zFront + kPoliceReach) {
            float time = 0;
            if (c.zFront < me.zBack)
                time = c.vz > me.vz + 0.5f ? (me.zBack - c.zFront) / (c.vz - me.vz)
                                           : std::numeric_limits<float>::infinity();
            if (time < 3.0f)
                obstacles_.push_back({{time, 0, 0, true},
                                      std::min(c.x, c.headingX) - c.halfWidth - kPoliceRoom,
                                      std::max(c.x, c.headingX) + c.halfWidth + kPoliceRoom,
                                      1.0f,
                                      true,
                                      true});
            continue;
        }
        // Whatever is behind the nose can never be in front of the car.
        if (c.zFront < me.zFront - 0.3f) continue;
        const float distance = c.zBack - me.zFront;
        float time = MeetTime(distance, me.vz - c.vz, c.az);
        if (time >= horizon) continue;
        // How fast it closes by then.
        const float closing = me.vz - (c.vz + c.az * std::min(time, kSlowingFor));
        // Where it will be across the road by then (lane changes drift slowly).
        float lo = c.x - c.halfWidth, hi = c.x + c.halfWidth;
        const float drift = c.driftX * time;
        (drift < 0 ? lo : hi) += drift;
        const float length = (c.zFront - c.zBack) + (me.zFront - me.zBack);
        const float pass = closing > 0.05f ? length / closing : horizon;
        // At its speed on meeting it, can the car be down to it, or does it
        // come the other way, or crawl slower than the car can go?
        const float then = c.vz + c.az * std::min(time, kSlowingFor);
        const bool deadly = c.police || c.vz < 0 || then < kLowestSpeed - kFollowMargin;
        obstacles_.push_back({{time, distance, closing, true}, lo, hi, pass, c.police, deadly});
    }
    // Soonest first, so that a band's first obstacle is the first one found.
    // A handful of cars: an insertion sort, stable and with no buffer to allocate.
    for (std::size_t i = 1; i < obstacles_.size(); ++i)
        for (std::size_t j = i; j > 0 && obstacles_[j].ahead.time < obstacles_[j - 1].ahead.time;
             --j)
            std::swap(obstacles_[j], obstacles_[j - 1]);
}

Autopilot::Ahead Autopilot::FirstIn(float x0, float x1, bool withPolice) const {
    for (const Obstacle& o : obstacles_) {
        if ((o.police && !withPolice) || o.hi < x0 || o.lo > x1) continue;
        return o.ahead;
    }
    return {horizon, std::numeric_limits<float>::infinity(), 0, false};
}

float Autopilot::OpenIn(float x0, float x1) const {
    float open = horizon;
    for (const Obstacle& o : obstacles_) {
        if (o.ahead.time >= open) break;
        if (o.hi < x0 || o.lo > x1) continue;
        // On the two-way road the car has only two lanes, and a car there
        // that can be followed is no reason to squeeze past it. Elsewhere a
        // lane is worth the seconds to its first car: the driver passes by
        // keeping room.
        const float follow = view_.twoWay ? followWorth : 0.0f;
        open = std::min(open, o.deadly ? o.ahead.time : std::max(o.ahead.time, follow));
    }
    // The oncoming lanes are open no longer than a car coming onto the road
    // right now would take to get here.
    if (view_.twoWay && x0 < oncomingEdge_) open = std::min(open, unseenIn_);
    return open;
}

void Autopilot::Drive(float dt) {
    SeeObstacles();
    ChooseLine();
    const float error = Steer();
    Pedals(dt, error);
    Boost(error);
    if (log_.on())
        log_.Note(engine::Time::time(), view_,
                  {targetX_, braking_, boosting_, steerLeft_, steerRight_});
}

float Autopilot::MoveTime(float toX) const {
    return std::fabs(toX - view_.me.x) / plan_.sideways + kSteerRamp;
}

// A place across the road is worth the seconds it stays open ahead; a
// lane's middle is worth a little more (room on both sides), and so is
// the lane the time pickup lies in. A car that can be followed costs only
// speed, so its lane is not left for a little more room but to pass it or
// to get away from one that cannot.
float Autopilot::Worth(float x) const {
    const RoadView::Me& me = view_.me;
    // A squeeze past is worth less than a lane of room.
    const float roomy = OpenIn(x - plan_.half, x + plan_.half);
    const float tight = OpenIn(x - me.halfWidth - 0.12f, x + me.halfWidth + 0.12f);
    float w = std::max(roomy, tight - 1.0f);
    float toLane = plan_.laneGap;
    for (float l : view_.lanes)
        toLane = std::min(toLane, std::fabs(l - x));
    w -= 0.3f * toLane / plan_.laneGap + 0.08f * std::fabs(x - me.x) / plan_.laneGap;
    if (view_.pickup) {
        const engine::Vec3 q = *view_.pickup;
        if (q.z > me.zFront + 5 && q.z < me.zFront + 90 && std::fabs(q.x - x) < 1.2f) w += 1.5f;
    }
    return w;
}

float Autopilot::Along(float x, float t) const {
    const float from = view_.me.x;
    const float moved =
        std::min(std::fabs(x - from), plan_.sideways * std::max(t - kSteerRamp, 0.0f));
    return x > from ? from + moved : from - moved;
}

// It can be reached when the band beside the car, on the way there, stays
// clear for longer than the move takes (a car in its own path only when the
// move does not take it clear in time; otherwise that is the pedals' business).
bool Autopilot::Reachable(float x) const {
    const RoadView::Me& me = view_.me;
    if (std::fabs(x - me.x) < 0.3f) return true;
    const float x0 = x > me.x ? me.x + me.halfWidth : x - plan_.half;
    const float x1 = x > me.x ? x + plan_.half : me.x - me.halfWidth;
    const float move = MoveTime(x) + 0.4f;
    for (const Obstacle& o : obstacles_) {
        if (o.ahead.time >= move) break;
        if (o.police || o.hi < x0 || o.lo > x1) continue;
        // Beside the car's path it blocks the way across. In the path, it
        // does not when the move takes the car clear of it before the two
        // meet and until it is passed.
        if (o.hi < me.x - me.halfWidth || o.lo > me.x + me.halfWidth) return false;
        const float a = Along(x, o.ahead.time), b = Along(x, o.ahead.time + o.passTime);
        const float lo = std::min(a, b) - me.halfWidth - 0.15f;
        const float hi = std::max(a, b) + me.halfWidth + 0.15f;
        if (hi > o.lo && lo < o.hi) return false;
    }
    return true;
}

void Autopilot::ChooseLine() {
    const RoadView::Me& me = view_.me;
    const auto& lanes = view_.lanes;
    plan_.half = me.halfWidth + kSideRoom;
    plan_.laneGap = std::fabs(lanes[1] - lanes[0]);
    plan_.sideways = std::max(kSidewaysShare * std::max(me.speed, 1.0f), 1.0f);
    oncomingEdge_ = lanes[1] + kWidestHalf;
    unseenIn_ =
        std::max(view_.spawnAhead - kSpawnSlack, 0.0f) / (std::max(me.vz, 1.0f) + kOncomingTop);

    // Where across the road the car may go: the whole road, or on the two-way
    // road only its own side, clear of the widest car coming the other way
    // in the lane next to it.
    float left = lanes[0] - plan_.laneGap * 0.2f, right = lanes[3] + plan_.laneGap * 0.2f;
    if (view_.twoWay) left = lanes[1] + 1.4f + me.halfWidth;
    // On the two-way road, out in the oncoming lane the car may stay there
    // or come back; on its own side it leaves it only when that is shut.
    const float ownLeft = left;
    if (view_.twoWay && std::min(me.x, targetX_) < ownLeft - 0.05f) left = lanes[1];
    targetX_ = std::clamp(targetX_, left, right);
    float bestX = Reachable(targetX_) ? targetX_ : me.x;
    float bestWorth = Worth(bestX) + switchMargin;
    float ownBest = -std::numeric_limits<float>::infinity();
    auto search = [&](float from, float to, float least) {
        for (float x = from; x <= to + 1e-3f; x += 0.2f) {
            if (!Reachable(x)) continue;
            const float w = Worth(x);
            ownBest = std::max(ownBest, w);
            if (w > bestWorth && w >= least) {
                bestWorth = w;
                bestX = x;
            }
        }
    };
    search(left, right, -std::numeric_limits<float>::infinity());
    if (view_.twoWay && left >= ownLeft && std::max(ownBest, Worth(me.x)) < kShut)
        search(lanes[1], ownLeft - 0.2f, kWayOut);
    targetX_ = bestX;
}

// Ask for a sideways speed that brings the car onto the line and press the
// button that moves towards it. The buttons answer a frame late and the
// wheel jumps to centre when the other side is pressed, so this works on
// the car's sideways speed rather than on the wheel. Returns how far the
// car is from its line.
float Autopilot::Steer() {
    const RoadView::Me& me = view_.me;
    const float error = targetX_ - me.x;
    const float wanted = engine::Mathf::Clamp(error * 3.0f, -9.0f, 9.0f);
    const bool settled = std::fabs(error) < 0.15f && std::fabs(me.vx) < 0.5f;
    steerRight_ = !settled && me.vx < wanted - 0.8f;
    steerLeft_ = !settled && me.vx > wanted + 0.8f;
    controls_->SteerRight(steerRight_);
    controls_->SteerLeft(steerLeft_);
    return error;
}

// What is straight ahead of the car as it stands must be met at its own
// speed, unless the car is on its way out of its path in time.
void Autopilot::Pedals(float dt, float error) {
    const RoadView::Me& me = view_.me;
    const Ahead ahead = FirstIn(me.x - me.halfWidth - 0.2f, me.x + me.halfWidth + 0.2f, false);
    const bool leaving = std::fabs(error) > me.halfWidth && ahead.time > MoveTime(targetX_) * 0.7f;
    float need = 0;  // braking needed to be down to its speed on reaching it
    if (ahead.found && ahead.closing > kHarmlessClosing) {
        const float room = std::max(ahead.distance - 0.6f - ahead.closing * 2 * dt, 0.05f);
        const float shed = ahead.closing - kHarmlessClosing * 0.5f;
        need = shed * shed / (2 * room);
    }
    // The brake slows the car's progress along the road in proportion to its
    // speed (the camera view changes how far a metre of speed carries it).
    const float progressPerSpeed = me.speed > 1 ? std::max(me.vz / me.speed, 0.5f) : 1.0f;
    const float brake = std::max(me.brake, 1.0f) * progressPerSpeed;
    if (need > brake * (leaving ? 0.95f : 0.7f)) braking_ = true;
    if (braking_ && (!ahead.found || ahead.closing < 0.3f || need < brake * 0.3f)) braking_ = false;
    // Close behind a car at its speed: ease off rather than push into it.
    const bool tailing = ahead.found && ahead.distance < 4 && ahead.closing > -0.5f;
    controls_->Brake(braking_);
    controls_->Throttle(!braking_ && !tailing);
}

// Boost on open road with fuel in the tank; let go when traffic comes close.
void Autopilot::Boost(float error) {
    const RoadView::Me& me = view_.me;
    const bool racing = GameMgr::Instance->start;
    const float open = FirstIn(me.x - plan_.half, me.x + plan_.half, true).time;
    const bool onLine = std::fabs(error) < 0.5f;
    if (!boosting_ && racing && me.fuel > 0.5f && open >= 4.0f && onLine && !braking_)
        boosting_ = true;
    if (boosting_ && (me.fuel <= 0.0f || open < 2.5f || braking_)) boosting_ = false;
    controls_->Boost(boosting_);
}
