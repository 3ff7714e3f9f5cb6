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
// Seconds the steering buttons take to turn the wheel fully.
constexpr float kSteerRamp = 0.25f;
// The lowest speed the car drives at, whatever the pedals do (28 km/h).
constexpr float kLowestSpeed = 28 / 3.6f;
// A car ahead must go at least this much under the lowest speed less the
// harmless touch to be one the car cannot follow.
constexpr float kFollowMargin = 0.6f;
// How far ahead of the nose a chasing police car still darts into the car.
constexpr float kPoliceReach = 12;
// On the two-way road the police car is near while it blocks up to this
// many metres ahead of the nose, or chases and is within kPoliceReach ahead
// or reaches the tail within kPoliceComing seconds at its speed-up of
// kPoliceRise m/s per second; and then the lane by the centre line is worth
// this many seconds less than the lane by the wall.
constexpr float kPoliceNear = 40;
constexpr float kPoliceComing = 12;
constexpr float kPoliceRise = 5;
constexpr float kPoliceSide = 1.0f;
// Room kept from a chasing police car's path, each side.
constexpr float kPoliceRoom = 0.3f;
// Half the width of the widest traffic car.
constexpr float kWidestHalf = 1.2f;
// The fastest a car comes the other way, m/s.
constexpr float kOncomingTop = 20;
// How far short of the spawn distance a new car's tail can be, metres.
constexpr float kSpawnSlack = 5;
// The shortest wait of a spawn point once its spot is clear, seconds.
constexpr float kSpotWait = 1;
// On the two-way road, the car's own side is shut when the best place on
// it stays open for less than this many seconds.
constexpr float kShut = 1.0f;
// ... and the oncoming lane is a way out only when it stays open this long.
constexpr float kWayOut = 2.0f;
// How far ahead a car's slowing down or speeding up is carried on, seconds.
constexpr float kSlowingFor = 2.0f;
// On the two-way road the traffic is run on again every this many seconds.
constexpr float kForecastEvery = 0.1f;
// ... or, while the forecast shows the road open ahead, every this many.
constexpr float kOpenForecastEvery = 0.3f;
// The road counts as open when the forecast meets nothing on the car's line
// sooner than this, seconds.
constexpr float kOpenFor = 3.0f;
// The room kept to the car ahead changes in steps of this many metres, up to the most.
constexpr float kGapStep = 6;
constexpr float kMostGap = 24;
// Seconds a line the forecast picked is held.
constexpr float kLineHeld = 0.3f;
// The forecast looks for a better line when the one held ends this many
// metres short of the open road's, and takes one that gets this much further.
constexpr float kHindered = 8;
constexpr float kBetterBy = 4;
// How long a dash out onto the oncoming lane lasts before the car heads back.
constexpr float kDashFor[] = {1.0f, 1.6f, 2.4f};
// The room a line must keep around the car, across and along the road, for
// the forecast to take it: the car's own reading of the road is never exact.
constexpr float kRoomX = 0.35f;
constexpr float kRoomZ = 1.5f;
// A try stopped, beaten, a step before a dash heads back stops the longer
// dashes too: they run the same road until then (the slack keeps the
// comparison clear of the step's rounding).
constexpr float kCutSlack = 0.05f;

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
        forecastAge_ = forecastEvery_ = kForecastEvery;
        keepGap_ = 0;
        lineHeld_ = 0;
        backIn_ = -1;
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

bool Autopilot::Foreseen(const RoadView::Car& c, int seen, Obstacle& o) const {
    const TrafficForecast& f = forecast_;
    const RoadView::Me& me = view_.me;
    const int k0 =
        std::min(static_cast<int>(forecastAge_ / TrafficForecast::kStep + 0.5f), f.steps());
    const float cz = (c.zBack + c.zFront) / 2;
    // The forecast keeps the cars in the order of the look it was made
    // from, which a car coming or going shifts.
    auto same = [&](int i) {
        const TrafficForecast::Sample& s = f.at(k0, i);
        return s.present && !f.body(i).police && std::fabs(s.x - c.x) < 0.6f &&
               std::fabs(s.z - cz) < 2.5f;
    };
    int j = seen < f.count() && same(seen) ? seen : -1;
    for (int i = 0; i < f.count() && j < 0; ++i)
        if (same(i)) j = i;
    if (j < 0) return false;
    const TrafficForecast::Body& b = f.body(j);
    // The car's tail against the nose driving on at its speed now.
    const float shift = cz - f.at(k0, j).z;
    auto gapAt = [&](int k) {
        const float t = static_cast<float>(k - k0) * TrafficForecast::kStep;
        return f.at(k, j).z + shift - b.hl - (me.zFront + me.vz * t);
    };
    // A car on the car's side never goes backwards, so the gap shrinks by no
    // more than the nose's own progress in a step: the steps that cannot
    // close it are skipped.
    const float shrink = b.dir > 0 ? std::max(me.vz, 0.0f) * TrafficForecast::kStep : 0.0f;
    float before = c.zBack - me.zFront;
    int last = k0;
    for (int k = k0 + 1; k <= f.steps();) {
        const TrafficForecast::Sample& s = f.at(k, j);
        if (!s.present) return false;
        const float t = static_cast<float>(k - k0) * TrafficForecast::kStep;
        const float gap = gapAt(k);
        if (gap <= 0) {
            if (last != k - 1) before = gapAt(k - 1);
            const float time = std::max(t - TrafficForecast::kStep * gap / (gap - before), 0.0f);
            // The pedals brake for the speed it has now: the speed-up the
            // forecast gives it for the car close behind comes only after its next look.
            o.ahead = {time, c.zBack - me.zFront, me.vz - std::min(s.vz, c.vz), true};
            o.lo = std::min(c.x, s.x) - b.hw;
            o.hi = std::max(c.x, s.x) + b.hw;
            const float length = (c.zFront - c.zBack) + (me.zFront - me.zBack);
            o.passTime = o.ahead.closing > 0.05f ? length / o.ahead.closing : horizon;
            o.police = false;
            o.deadly = s.v < kLowestSpeed - kFollowMargin;
            o.slowsDown = !o.deadly && !StaysFollowable(f, j, k);
            return true;
        }
        before = gap;
        last = k;
        const float open = shrink > 0 ? gap / shrink : 1.0f;
        k += std::max(1, static_cast<int>(std::min(open, static_cast<float>(f.steps()))) - 1);
    }
    return false;
}

// A car stuck behind a jam, or behind the blocking police car (which eases
// to 2 m/s under the car's own speed), slows on to where the car, which
// never goes below its lowest speed, can no longer follow it.
bool Autopilot::StaysFollowable(const TrafficForecast& f, int i, int from) {
    for (int k = from; k <= f.steps() && f.at(k, i).present; ++k)
        if (f.at(k, i).v < kLowestSpeed - kFollowMargin) return false;
    return true;
}

// The room kept to the car ahead: the least, in steps of kGapStep, that the
// forecast runs through without a knock that ends the run (the car's own
// presence behind a slow car speeds it up, so that too is tried, not guessed).
void Autopilot::HangBack() {
    const int steps = static_cast<int>(horizon / TrafficForecast::kStep);
    CarModel me = ModelOfMe();
    // The plan as it stands is the one kept unless a try does better; a try
    // stops at its crash and leaves the kept run as it was.
    // The line held must keep room too, or another is looked for: the same
    // line with room rides along with the run, and is tried on its own
    // only when its room changes the road.
    const int withRoom = forecast_.RunAndRoom(me, steps, kRoomX, kRoomZ);
    const bool safe = std::isinf(forecast_.crashAt());
    bool roomy = withRoom == 1;
    if (safe && withRoom < 0) {
        CarModel room = me;
        room.roomX = kRoomX;
        room.roomZ = kRoomZ;
        roomy = std::isinf(forecast_.TryOnWithRoom(room, steps));
    }
    // A line that keeps the car's speed beats one that brakes behind
    // traffic; a line with room may get a little less far than a tight one.
    if (!safe || !roomy || forecast_.endZ() < FreeZ(me, steps) - kHindered) {
        const float beat = !safe ? -std::numeric_limits<float>::infinity()
                                 : forecast_.endZ() + (roomy ? kBetterBy : -kHindered);
        if (SeekLine(me, steps, beat)) return;
    }
    if (safe) {
        if (keepGap_ <= 0) return;
        me.keepGap = keepGap_ - kGapStep;
        if (std::isinf(forecast_.Try(me, steps))) {
            forecast_.KeepTry();
            keepGap_ = me.keepGap;
        }
        return;
    }
    float best = keepGap_, bestCrash = forecast_.crashAt();
    for (float gap = keepGap_ + kGapStep; gap <= kMostGap; gap += kGapStep) {
        me.keepGap = gap;
        const float crash = forecast_.Try(me, steps);
        if (crash > bestCrash) {
            best = gap;
            bestCrash = crash;
        }
        if (std::isinf(bestCrash)) {
            forecast_.KeepTry();
            keepGap_ = best;
            return;
        }
    }
    // No room kept saves the car on its line: another line that the
    // forecast runs through, if there is one, is held for a while.
    const auto& lanes = view_.lanes;
    // The car's own side first, then out onto the oncoming lane.
    for (int lane : {3, 2, 1, 0}) {
        if (std::fabs(lanes[lane] - targetX_) < 0.3f || (view_.twoWay && lane == 0)) continue;
        for (float gap : {0.0f, 2 * kGapStep}) {
            CarModel other = me;
            other.targetX = lanes[lane];
            other.keepGap = gap;
            if (std::isinf(forecast_.Try(other, steps))) {
                forecast_.KeepTry();
                targetX_ = lanes[lane];
                keepGap_ = gap;
                lineHeld_ = kLineHeld;
                return;
            }
        }
    }
    if (best != keepGap_) {
        me.keepGap = best;
        forecast_.Run(me, steps);
    }
    keepGap_ = best;
}

// Where the car would be at the end of the forecast with nothing in its way.
float Autopilot::FreeZ(CarModel me, int steps) const {
    for (int s = 0; s < steps; ++s)
        me.Step(TrafficForecast::kStep, false, 0, 0);
    return me.z;
}

// The lines tried against the forecast when the one held brakes, leaves no
// room or ends in a crash: each of the car's own lanes, and on the two-way
// road a dash out onto the near oncoming lane and back after a while. The
// one that gets furthest with room kept all the way is taken, when it gets
// further than beat; it is held until its dash is over.
bool Autopilot::SeekLine(const CarModel& me, int steps, float bestZ) {
    const auto& lanes = view_.lanes;
    CarModel best;
    bool found = false;
    // Seconds into the last try at which it ended, when it did.
    float ended = std::numeric_limits<float>::infinity();
    auto tryLine = [&](float x, float backX, float backIn) {
        CarModel line = me;
        line.targetX = x;
        line.backX = backX;
        line.backIn = backIn;
        line.keepGap = 0;
        line.roomX = kRoomX;
        line.roomZ = kRoomZ;
        // A try stops once it can no longer beat the best line so far.
        ended = forecast_.Try(line, steps, bestZ);
        ended = std::min(ended, forecast_.cutAt() + kCutSlack);
        if (!std::isinf(ended) || forecast_.tryEndZ() <= bestZ) return;
        bestZ = forecast_.tryEndZ();
        best = line;
        found = true;
        forecast_.HoldTry();
    };
    // With the police car near, on the two-way road, only the lane by the
    // wall: by the centre line, or out on the oncoming lane, its darts
    // across shove the car into the oncoming traffic, or bar its way back.
    const bool wallSide = view_.twoWay && policeNear_;
    const int first = view_.twoWay ? (wallSide ? 3 : 2) : 0;
    for (int lane = first; lane < 4; ++lane)
        if (std::fabs(lanes[lane] - targetX_) > 0.3f || me.backIn >= 0) tryLine(lanes[lane], 0, -1);
    // Dashes run the same road until the shortest heads back: one that ends
    // (or stops, beaten) before then ends the longer ones too.
    if (view_.twoWay && !wallSide)
        for (float backIn : kDashFor) {
            tryLine(lanes[1], lanes[2], backIn);
            if (ended < backIn) break;
        }
    if (!found) return false;
    // The line taken is run without its room.
    best.roomX = best.roomZ = 0;
    if (!forecast_.KeepHeld()) forecast_.Run(best, steps);
    targetX_ = best.targetX;
    backX_ = best.backX;
    backIn_ = best.backIn;
    keepGap_ = 0;
    lineHeld_ = std::max(kLineHeld, backIn_ + kLineHeld);
    return true;
}

// A blocking police car only slides slowly after the car: it is a danger
// from just before the car draws level with it, when it turns to chase and
// darts across. Once level or behind it no longer blocks; chasing, it is one
// while it can reach the car in the next seconds.
bool Autopilot::PoliceNear(const RoadView::Me& me, const RoadView::Car& police) {
    if (!police.chasing)
        return police.zBack > me.zFront - 1 && police.zBack < me.zFront + kPoliceNear;
    if (police.zFront >= me.zBack) return police.zBack < me.zFront + kPoliceReach;
    // Behind: the gap closes by closing t + rise t^2 / 2.
    const float gap = me.zBack - police.zFront;
    const float closing = police.vz - me.vz;
    const float disc = closing * closing + 2 * kPoliceRise * gap;
    return (std::sqrt(disc) - closing) / kPoliceRise < kPoliceComing;
}

void Autopilot::SeeObstacles() {
    const RoadView::Me& me = view_.me;
    obstacles_.clear();
    policeNear_ = false;
    for (const RoadView::Car& c : view_.cars)
        if (c.police && PoliceNear(me, c)) policeNear_ = true;
    // On the two-way road the traffic on the car's side is run on by its own rules.
    if (view_.twoWay && (forecastAge_ += engine::Time::deltaTime()) >= forecastEvery_) {
        forecastAge_ = 0;
        forecast_.Load(view_);
        HangBack();
        forecastEvery_ = kForecastEvery;
    }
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
        if (view_.twoWay && c.dir > 0) {
            Obstacle o;
            if (Foreseen(c, static_cast<int>(&c - view_.cars.data()), o)) {
                obstacles_.push_back(o);
                continue;
            }
        }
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
    // While the way ahead stays open and nothing is kept or held, the
    // forecast can wait longer.
    if (view_.twoWay && forecastAge_ == 0 && keepGap_ <= 0 && lineHeld_ <= 0 &&
        std::isinf(forecast_.crashAt())) {
        bool open = true;
        for (const Obstacle& o : obstacles_)
            if (o.ahead.time < kOpenFor && o.hi > me.x - plan_.half - plan_.laneGap &&
                o.lo < me.x + plan_.half + plan_.laneGap)
                open = false;
        if (open) forecastEvery_ = kOpenForecastEvery;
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
        const bool ends = o.deadly || o.slowsDown;
        open = std::min(open, ends ? o.ahead.time : std::max(o.ahead.time, follow));
    }
    // The oncoming lanes are open no longer than a car coming onto the road
    // right now would take to get here.
    if (view_.twoWay && x0 < oncomingEdge_) open = std::min(open, unseenIn_);
    return open;
}

void Autopilot::Drive(float dt) {
    // A dash out onto the oncoming lane heads back when its time is up.
    if (backIn_ >= 0 && (backIn_ -= dt) < 0) targetX_ = backX_;
    SeeObstacles();
    ChooseLine();
    const float error = Steer();
    Pedals(dt, error);
    Boost(error);
    if (log_.on())
        log_.Note(engine::Time::time(), view_,
                  {targetX_, braking_, boosting_, steerLeft_, steerRight_});
    if (stats_.on())
        stats_.Note(dt, view_, {policeNear_, braking_, boosting_}, GameMgr::Instance->miss);
}

CarModel Autopilot::ModelOfMe() const {
    const RoadView::Me& me = view_.me;
    CarModel m;
    m.x = me.x;
    m.z = (me.zBack + me.zFront) / 2;
    m.hw = me.halfWidth;
    m.hl = (me.zFront - me.zBack) / 2;
    m.speed = me.speed;
    m.progress = me.progressPerSpeed;
    m.acc = me.acc;
    m.brake = me.brake;
    m.lowest = kLowestSpeed;
    m.top = me.topSpeed;
    m.vx = me.vx;
    m.targetX = targetX_;
    m.backX = backX_;
    m.backIn = backIn_;
    m.keepGap = keepGap_;
    m.braking = braking_;
    return m;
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
    // Beside the police car the lane by the wall is the one to be in: there
    // its darts press the car against the wall; by the centre line they
    // shove it into the oncoming traffic.
    if (view_.twoWay && policeNear_ && x < (view_.lanes[2] + view_.lanes[3]) / 2) w -= kPoliceSide;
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
        // On the two-way road one that can be followed is the pedals'
        // business: they keep the car behind it on the way across.
        if (view_.twoWay && !o.deadly) continue;
        const float a = Along(x, o.ahead.time), b = Along(x, o.ahead.time + o.passTime);
        const float lo = std::min(a, b) - me.halfWidth - 0.15f;
        const float hi = std::max(a, b) + me.halfWidth + 0.15f;
        if (hi > o.lo && lo < o.hi) return false;
    }
    return true;
}

// The next car to come onto the near oncoming lane comes at its spawn
// point's next try, or, while a car still stands on the spot, no sooner than
// the spot's shortest wait after it clears; then it drives at us.
float Autopilot::UnseenIn() const {
    const RoadView::Spawn& spawn = view_.spawns[1];
    const float comes = spawn.clear ? spawn.nextTry : kSpotWait;
    const float drive = std::max(view_.spawnAhead - kSpawnSlack, 0.0f) /
                        (std::max(view_.me.vz, 1.0f) + kOncomingTop);
    return comes + drive;
}

void Autopilot::ChooseLine() {
    const RoadView::Me& me = view_.me;
    const auto& lanes = view_.lanes;
    plan_.half = me.halfWidth + kSideRoom;
    plan_.laneGap = std::fabs(lanes[1] - lanes[0]);
    plan_.sideways = std::max(CarModel::kSidewaysShare * std::max(me.speed, 1.0f), 1.0f);
    oncomingEdge_ = lanes[1] + kWidestHalf;
    unseenIn_ = UnseenIn();
    // A line the forecast picked to get out of a box is held for a while.
    if (lineHeld_ > 0) {
        lineHeld_ -= engine::Time::deltaTime();
        return;
    }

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
// speed, unless the car is on its way out of its path in time; when the
// forecast says so, with room kept on top.
void Autopilot::Pedals(float dt, float error) {
    const RoadView::Me& me = view_.me;
    const Ahead ahead = FirstIn(me.x - me.halfWidth - 0.2f, me.x + me.halfWidth + 0.2f, false);
    const bool leaving = std::fabs(error) > me.halfWidth && ahead.time > MoveTime(targetX_) * 0.7f;
    CarModel pedals;
    pedals.brake = me.brake;
    pedals.keepGap = keepGap_;
    pedals.braking = braking_;
    // The brake slows the car's progress along the road in proportion to its
    // speed (the camera view changes how far a metre of speed carries it).
    pedals.progress = me.speed > 1 ? std::max(me.vz / me.speed, 0.5f) : 1.0f;
    pedals.Pedals(ahead.found, ahead.distance, ahead.closing, ahead.closing * 2 * dt, leaving);
    braking_ = pedals.braking;
    controls_->Brake(braking_);
    controls_->Throttle(!braking_ && !pedals.tailing());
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
