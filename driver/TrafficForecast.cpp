#include "driver/TrafficForecast.h"

#include <algorithm>
#include <cmath>

#include "traffic/TrafficRules.h"

namespace {
// The traffic's rules: how far a car looks along the road and how often,
// how fast its looks and zones change its speed, the zones' size, and the
// drift of a lane change.
constexpr float kLook = TrafficRules::lookLength;
constexpr float kLookEvery = TrafficRules::lookInterval;
constexpr float kSpeedRate = TrafficRules::speedRate;
constexpr float kZoneHalfWidth = 0.75f;
constexpr float kNoseZone = 6;
constexpr float kTailZone = 4;
constexpr float kDrift = TrafficRules::drift;
constexpr float kArrived = TrafficRules::arrived;
// The earliest a car that finished a lane change starts the next one.
constexpr float kNextChange = 3;
// The police car: its lead, its speed-up while chasing, its sideways speeds
// chasing and (as a share of its speed) blocking, and how far behind its
// nose its lane looks start.
constexpr float kPoliceLead = TrafficRules::policeLead;
constexpr float kPoliceSpeedUp = 5;
constexpr float kPoliceSideways = TrafficRules::policeChaseSideways;
constexpr float kPoliceBlockShare = TrafficRules::policeBlockShare;
constexpr float kPoliceLookBehind = 2;
// A knock from the player's car, and how the drag of the car's body lets it die.
constexpr float kKnock = 15;
constexpr float kKnockDrag = 2;
// New cars: how far ahead of the player's car they come, their size, and
// how long a spot takes to clear and wait before its next try; the wait
// between tries.
constexpr float kSpawnAhead = 100;
constexpr float kNewHalfWidth = 1.0f;
constexpr float kNewHalfLength = 2.5f;
constexpr float kSpotClears = 1.3f;
constexpr float kNextTry = 2;
// Cars this far behind the player's car leave the road.
constexpr float kHiddenBehind = 22;
// A hard knock: faster than the car ahead by more than this.
constexpr float kHardKnock = 1;

// A knock dying away over a step.
float Decayed(float knock, float dt) {
    return knock > 0.05f ? knock / (1 + kKnockDrag * dt) : 0.0f;
}
}  // namespace

void TrafficForecast::Load(const RoadView& view) {
    n_ = 0;
    police_ = -1;
    lanes_ = view.lanes;
    twoWay_ = view.twoWay;
    cars_ = view.trafficCars;
    mostCars_ = view.mostCars;
    for (const RoadView::Car& c : view.cars) {
        if (n_ >= kMaxBodies - 2) break;
        Body b;
        b.x = c.x;
        b.z = (c.zBack + c.zFront) / 2;
        b.hw = c.halfWidth;
        b.hl = (c.zFront - c.zBack) / 2;
        b.v = c.speed;
        b.probe = c.probe;
        if (c.police) {
            b.police = true;
            b.lead = c.lead;
            police_ = n_;
            policeLane_ = 0;
            for (int lane = 1; lane < 4; ++lane)
                if (std::fabs(view.lanes[lane] - c.headingX) <
                    std::fabs(view.lanes[policeLane_] - c.headingX))
                    policeLane_ = lane;
        } else {
            b.dir = c.dir;
            // Carried on faster than its own speed: a knock dying away, or
            // a push the cars it touches keep giving.
            b.knock = std::max(c.moved - c.dir * c.speed, 0.0f);
            b.changer = c.changer;
            b.changing = c.changing;
            b.changeTo = c.headingX;
            b.changeTimer = c.changeTimer;
            b.changeAt = c.changeAt;
            b.slowing = c.slowing;
            b.speeding = c.speeding;
        }
        start_[n_++] = b;
    }
    // The cars still to come onto the oncoming lanes, as fast as a new car
    // can be, at the first try of their spawn points.
    if (twoWay_)
        for (int lane = 0; lane < 2 && n_ < kMaxBodies; ++lane) {
            const RoadView::Spawn& spawn = view.spawns[lane];
            const float t = spawn.clear ? spawn.nextTry : kSpotClears;
            if (t >= kMaxSteps * kStep) continue;
            Body b;
            b.present = false;
            b.appearAt = std::max(t, 0.01f);
            b.x = lanes_[lane];
            b.dir = -1;
            b.v = view.newCarSpeed + 10;
            b.hw = kNewHalfWidth;
            b.hl = kNewHalfLength;
            start_[n_++] = b;
        }
    // On the two-way road a car keeping to the far oncoming lane never
    // meets the player's car, which goes no further out than the near one:
    // it only drives on at its speed, for the others' looks.
    if (twoWay_)
        for (int i = 0; i < n_; ++i) {
            Body& b = start_[i];
            b.aside = !b.police && b.dir < 0 && !b.changer && !b.changing &&
                      std::fabs(b.x - lanes_[0]) < 0.5f;
        }
    Neighbours();
}

// A car can feel another only when that one comes into the line of its
// looks or into its zones across the road (each of the two may drift a
// metre within the run on a lane change), and close enough along it.
void TrafficForecast::Neighbours() {
    const float reach = kMaxSteps * kStep;
    // Whether a and b can come within across of each other side to side and
    // within along end to end in the run, their lane changes drifting them
    // across and their looks, zones and pushes changing their speeds.
    auto canMeet = [reach](const Body& a, const Body& b, float across, float along) {
        const int drifting = (a.changer || a.changing ? 1 : 0) + (b.changer || b.changing ? 1 : 0);
        if (std::fabs(a.x - b.x) > across + kDrift * reach * drifting) return false;
        if (!a.present || !b.present) return true;
        const float rel = std::fabs(a.vz() - b.vz()) + kSpeedRate * reach / 2;
        return std::fabs(a.z - b.z) <= along + rel * reach;
    };
    // The cars each car's looks and zones can reach.
    for (int i = 0; i < n_; ++i) {
        nearCount_[i] = 0;
        const Body& a = start_[i];
        if (a.police) continue;
        for (int j = 0; j < n_; ++j) {
            const Body& b = start_[j];
            if (j == i || b.police) continue;
            if (canMeet(a, b, kZoneHalfWidth + b.hw, kLook + kNoseZone + a.hl + b.hl))
                near_[i][nearCount_[i]++] = static_cast<std::uint8_t>(j);
        }
    }
    // The pairs of cars that can touch.
    pairCount_ = 0;
    for (int i = 0; i < n_; ++i) {
        const Body& a = start_[i];
        if (a.police) continue;
        for (int j = i + 1; j < n_; ++j) {
            const Body& b = start_[j];
            if (b.police || !canMeet(a, b, a.hw + b.hw, a.hl + b.hl)) continue;
            pairs_[pairCount_][0] = static_cast<std::uint8_t>(i);
            pairs_[pairCount_][1] = static_cast<std::uint8_t>(j);
            ++pairCount_;
        }
    }
}

// Car i moves out of car j along the way they overlap least, by share of
// the overlap, and j by the rest. A knock pressing into the other car is
// stopped.
void TrafficForecast::Press(int i, int j, float share) {
    Body& a = b_[i];
    Body& b = b_[j];
    const float dx = a.x - b.x, dz = a.z - b.z;
    const float ox = a.hw + b.hw - std::fabs(dx);
    if (ox <= 0) return;
    const float oz = a.hl + b.hl - std::fabs(dz);
    if (oz <= 0) return;
    if (ox <= oz) {
        const float side = dx < 0 ? -ox : ox;
        a.x += side * share;
        b.x -= side * (1 - share);
    } else {
        const float along = dz < 0 ? -oz : oz;
        a.z += along * share;
        b.z -= along * (1 - share);
        a.pressed = true;
        b.pressed = b.pressed || share < 1;
        if (along < 0) {
            a.knock = 0;
        } else if (share < 1) {
            b.knock = 0;
        }
    }
    Boxed(i);
    Boxed(j);
}

void TrafficForecast::PushApart() {
    // Boxes that overlap (a car off the road has an empty one).
    auto overlap = [this](int i, int j) {
        const Box& a = box_[i];
        const Box& b = box_[j];
        return a.front > b.back && a.back < b.front && a.hi > b.lo && a.lo < b.hi;
    };
    for (int k = 0; k < pairCount_; ++k) {
        const int i = pairs_[k][0], j = pairs_[k][1];
        if (overlap(i, j)) Press(i, j, 0.5f);
    }
    if (police_ < 0) return;
    for (int i = 0; i < n_; ++i)
        if (i != police_ && overlap(i, police_)) Press(i, police_, 1);
}

float TrafficForecast::OtherLane(float x) const {
    int lane = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(lanes_[i] - x) < std::fabs(lanes_[lane] - x)) lane = i;
    // On the two-way road a car keeps to its own side; elsewhere it may take
    // any lane: the one beside it stands for them.
    const int other = twoWay_ ? lane ^ 1 : (lane < 3 ? lane + 1 : lane - 1);
    return lanes_[other];
}

void TrafficForecast::MoveCar(Body& b, float dt) const {
    if (b.changer) {
        b.changeTimer += dt;
        // The lane it picks is a toss; the plan takes the one that blocks more.
        if (!b.changing && b.changeTimer >= b.changeAt) {
            b.changeAt = 1e4f;
            b.changing = true;
            b.changeTo = OtherLane(b.x);
        }
    }
    b.z += b.vz() * dt;
    b.knock = Decayed(b.knock, dt);
    if (!b.changing) return;
    const float dx = b.x - b.changeTo;
    if (dx >= kArrived) {
        b.x -= kDrift * dt;
    } else if (dx < -kArrived) {
        b.x += kDrift * dt;
    } else {
        b.changing = false;
        b.changeTimer = 0;
        b.changeAt = kNextChange;
    }
}

// A car's looks ahead and behind at once, among the cars it can meet, the
// police car and the player's car.
void TrafficForecast::LookAlong(int i) {
    Body& a = b_[i];
    bool ahead = false, behind = false;
    // Beyond reach along the road (a metre over for the sums' rounding), a car is not seen.
    const float from = a.z - kLook - 1, to = a.z + kLook + 1;
    auto see = [&](const Box& b) {
        if (b.front < from || b.back > to) return;
        if (a.x < b.lo || a.x > b.hi) return;
        ahead = ahead || (b.back > a.z && b.back - a.z <= kLook);
        behind = behind || (b.front < a.z && a.z - b.front <= kLook);
    };
    for (int k = 0; k < nearCount_[i]; ++k)
        see(box_[near_[i][k]]);
    if (police_ >= 0) see(box_[police_]);
    see(BoxOf(me_));
    a.slowing = ahead;
    a.speeding = behind;
}

// The zone at a car's nose slows it by rate for every car (or the player's)
// in it; the one at its tail speeds it up by rate for every traffic car in it.
void TrafficForecast::Zones(int i, const Box& me, float rate) {
    Body& a = b_[i];
    const float x0 = a.x - kZoneHalfWidth, x1 = a.x + kZoneHalfWidth;
    const float n0 = a.dir > 0 ? a.front() : a.back() - kNoseZone;
    const float n1 = a.dir > 0 ? a.front() + kNoseZone : a.back();
    const float t0 = a.dir > 0 ? a.back() - kTailZone : a.front();
    const float t1 = a.dir > 0 ? a.back() : a.front() + kTailZone;
    // A car beyond both zones along the road is in neither.
    const float from = std::min(n0, t0), to = std::max(n1, t1);
    int slow = 0, fast = 0;
    for (int k = 0; k < nearCount_[i]; ++k) {
        const Box& b = box_[near_[i][k]];
        if (b.back >= to || b.front <= from) continue;
        if (x1 <= b.lo || x0 >= b.hi) continue;
        slow += n1 > b.back && n0 < b.front;
        fast += t1 > b.back && t0 < b.front;
    }
    if (x1 > me.lo && x0 < me.hi && n1 > me.back && n0 < me.front) ++slow;
    if (a.speeding) a.v += rate;
    if (a.slowing) a.v = std::max(a.v - rate, 0.0f);
    a.v = std::max(a.v - rate * static_cast<float>(slow), 0.0f);
    a.v += rate * static_cast<float>(fast);
}

// The police car's lane looks: each lane from just behind it, as far as the
// first car; a lane with nothing in it counts as no reach at all.
int TrafficForecast::PoliceLane(const Body& p, const CarModel& me) {
    const float from = p.z - kPoliceLookBehind;
    std::array<float, 4> nearest;
    nearest.fill(std::numeric_limits<float>::infinity());
    auto see = [&](float lo, float hi, float back) {
        if (back <= from) return;
        for (int lane = 0; lane < 4; ++lane) {
            const float lx = lanes_[lane];
            if (lx >= lo && lx <= hi) nearest[lane] = std::min(nearest[lane], back - from);
        }
    };
    for (int j = 0; j < n_; ++j) {
        const Body& b = b_[j];
        if (b.present && !b.police) see(b.lo(), b.hi(), b.back());
    }
    see(me.x - me.hw, me.x + me.hw, me.back());
    for (int lane = 0; lane < 4; ++lane)
        policeHit_[lane] = std::isinf(nearest[lane]) ? 0.0f : nearest[lane];
    int best = 0;
    for (int lane = 1; lane < 4; ++lane)
        if (policeHit_[lane] > policeHit_[best]) best = lane;
    return best;
}

void TrafficForecast::Police(Body& p, const CarModel& me, float dt) {
    if (p.z - me.z > p.lead) {
        // Blocking: easing to just under the player's speed.
        p.v += (me.speed - 2 - p.v) * std::min(dt, 1.0f);
        p.lead = 0;
    } else {
        p.lead = kPoliceLead;
        p.v += kPoliceSpeedUp * dt;
        p.probe += dt;
        if (p.probe > kLookEvery) {
            p.probe = 0;
            PoliceLane(p, me);
        }
    }
    int best = 0;
    for (int lane = 1; lane < 4; ++lane)
        if (policeHit_[lane] > policeHit_[best]) best = lane;
    p.z += p.v * dt;
    const bool chasing = p.z < me.z + kPoliceLead;
    const float toward = chasing ? lanes_[best] : me.x;
    const float side = chasing ? kPoliceSideways * dt : p.v * dt * kPoliceBlockShare;
    const float dx = p.x - toward;
    if (dx >= kArrived)
        p.x -= side;
    else if (dx <= -kArrived)
        p.x += side;
}

void TrafficForecast::Record(Sample* out) const {
    for (int i = 0; i < n_; ++i) {
        const Body& b = b_[i];
        out[i] = {b.x, b.z, b.pressed ? (b.z - b.from) / kStep : b.vz(), b.v, b.present};
    }
}

void TrafficForecast::Run(CarModel me, int steps) {
    steps_ = std::clamp(steps, 0, kMaxSteps);
    crashAt_ = Simulate(me, steps_, samples_[cur_], {});
    endZ_ = me_.z;
}

int TrafficForecast::RunAndRoom(CarModel me, int steps, float roomX, float roomZ) {
    steps_ = std::clamp(steps, 0, kMaxSteps);
    Ride ride;
    ride.roomX = roomX;
    ride.roomZ = roomZ;
    crashAt_ = Simulate(me, steps_, samples_[cur_], ride);
    endZ_ = me_.z;
    if (!std::isinf(roomCrash_)) return 0;
    return roomLost_ ? -1 : 1;
}

float TrafficForecast::Try(CarModel me, int steps, float beat) {
    trySteps_ = std::clamp(steps, 0, kMaxSteps);
    Ride ride;
    ride.beat = beat;
    tryBare_ = false;
    if (me.roomX > 0 || me.roomZ > 0) {
        // The plan without room, with the plan with room riding along: the
        // same road until the room brings a knock early.
        ride.roomX = me.roomX;
        ride.roomZ = me.roomZ;
        ride.stopWithRoom = true;
        CarModel bare = me;
        bare.roomX = bare.roomZ = 0;
        const float crash = Simulate(bare, trySteps_, samples_[try_], ride);
        if (!roomLost_) {
            tryCrash_ = roomCrash_;
            tryEndZ_ = std::isinf(cutAt_) ? me_.z : -std::numeric_limits<float>::infinity();
            tryBare_ = std::isinf(tryCrash_) && std::isinf(cutAt_);
            bareCrash_ = crash;
            return tryCrash_;
        }
        ride = Ride{};
        ride.beat = beat;
        ride.onFromFork = true;
    }
    ride.stopAtCrash = true;
    tryCrash_ = Simulate(me, trySteps_, samples_[try_], ride);
    tryEndZ_ = std::isinf(cutAt_) ? me_.z : -std::numeric_limits<float>::infinity();
    return tryCrash_;
}

float TrafficForecast::TryOnWithRoom(CarModel me, int steps) {
    trySteps_ = std::clamp(steps, 0, kMaxSteps);
    tryBare_ = false;
    Ride ride;
    ride.stopAtCrash = true;
    ride.onFromFork = true;
    tryCrash_ = Simulate(me, trySteps_, samples_[try_], ride);
    tryEndZ_ = me_.z;
    return tryCrash_;
}

void TrafficForecast::KeepTry() {
    std::swap(cur_, try_);
    steps_ = trySteps_;
    crashAt_ = tryCrash_;
    endZ_ = tryEndZ_;
}

void TrafficForecast::HoldTry() {
    std::swap(try_, held_);
    heldBare_ = tryBare_;
    heldSteps_ = trySteps_;
    heldEndZ_ = tryEndZ_;
    heldCrash_ = bareCrash_;
}

bool TrafficForecast::KeepHeld() {
    if (!heldBare_) return false;
    std::swap(cur_, held_);
    heldBare_ = false;
    steps_ = heldSteps_;
    crashAt_ = heldCrash_;
    endZ_ = heldEndZ_;
    return true;
}

namespace {
// The furthest along the road the car can be after steps more steps: on
// full throttle all the way, with a little over for the sums' rounding.
float Furthest(const CarModel& m, int steps) {
    const float top = std::max(m.top, m.lowest);
    const float v = std::max(m.speed, m.lowest);
    const float rise = std::max(m.acc, 0.0f) * TrafficForecast::kStep;
    float sum = static_cast<float>(steps) * v;
    if (v < top) {
        const int ramp =
            rise > 0 ? static_cast<int>(std::min(static_cast<float>(steps), (top - v) / rise + 1))
                     : steps;
        const auto r = static_cast<float>(ramp);
        sum = r * v + rise * r * (r + 1) / 2 + static_cast<float>(steps - ramp) * top;
    }
    return m.z + std::max(m.progress, 0.0f) * TrafficForecast::kStep * sum + 0.25f;
}
}  // namespace

void TrafficForecast::MoveTraffic(int& cars) {
    const float dt = kStep;
    if (!boxed_)
        for (int i = 0; i < n_; ++i)
            Boxed(i);
    boxed_ = true;
    for (int i = 0; i < n_; ++i) {
        Body& b = b_[i];
        b.from = b.z;
        b.pressed = false;
        if (!b.present) continue;
        if (b.police) {
            Police(b, me_, dt);
            Boxed(i);
            continue;
        }
        MoveCar(b, dt);
        Boxed(i);
        b.probe += dt;
        if (b.probe > kLookEvery - 1e-4f) {
            b.probe = 0;
            if (!b.aside) LookAlong(i);
        }
    }
    PushApart();
    const Box mine = BoxOf(me_);
    const float rate = kSpeedRate * dt;
    for (int i = 0; i < n_; ++i) {
        Body& b = b_[i];
        if (!b.present || b.police) continue;
        if (!b.aside) Zones(i, mine, rate);
        if (b.front() < me_.z - kHiddenBehind) {
            b.present = false;
            b.appearAt = 0;
            --cars;
            Boxed(i);
        }
    }
}

float TrafficForecast::Simulate(CarModel me, int steps, Samples& out, const Ride& ride) {
    me_ = me;
    float crashAt = std::numeric_limits<float>::infinity();
    roomCrash_ = cutAt_ = std::numeric_limits<float>::infinity();
    const bool riding = ride.roomX > 0 || ride.roomZ > 0;
    roomLost_ = false;
    int cars = cars_;
    std::uint32_t touching = 0, roomTouching = 0;
    int from = 1;
    boxed_ = false;
    if (ride.onFromFork) {
        std::copy(fork_.b, fork_.b + n_, b_);
        me_ = fork_.me;
        me_.roomX = me.roomX;
        me_.roomZ = me.roomZ;
        policeHit_ = fork_.policeHit;
        touching = fork_.touching;
        cars = fork_.cars;
        from = fork_.step;
        if (fork_.from != out)
            for (int s = 0; s < from; ++s)
                std::copy(fork_.from[s], fork_.from[s] + n_, out[s]);
    }
    // What the car already touches is no new knock.
    auto touchesWith = [&](const Body& b, float roomX, float roomZ) {
        return b.present && std::fabs(b.x - me_.x) < b.hw + me_.hw + roomX &&
               std::fabs(b.z - me_.z) < b.hl + me_.hl + roomZ;
    };
    auto touches = [&](const Body& b) { return touchesWith(b, me_.roomX, me_.roomZ); };
    if (!ride.onFromFork) {
        std::copy(start_, start_ + n_, b_);
        if (police_ >= 0) {
            // Blocking, the police car does not look along the lanes: within
            // its lead it heads for the lane it picked when it last chased.
            if (b_[police_].lead <= 0) {
                policeHit_.fill(0);
                policeHit_[policeLane_] = 1;
            } else {
                PoliceLane(b_[police_], me_);
            }
        }
        for (int i = 0; i < n_; ++i) {
            if (touches(b_[i])) touching |= 1u << i;
            if (riding && touchesWith(b_[i], ride.roomX, ride.roomZ)) roomTouching |= 1u << i;
        }
        Record(out[0]);
    }
    const float dt = kStep;
    // The soonest a car still to come may come on.
    float soonest = std::numeric_limits<float>::infinity();
    auto findSoonest = [&] {
        soonest = std::numeric_limits<float>::infinity();
        for (int i = 0; i < n_; ++i)
            if (!b_[i].present && b_[i].appearAt > 0) soonest = std::min(soonest, b_[i].appearAt);
    };
    findSoonest();
    // The start of a step: the cars still to come onto the road, and the
    // player's car on what is ahead in its path.
    auto begin = [&](float t) {
        if (soonest <= t) {
            for (int i = 0; i < n_; ++i) {
                Body& b = b_[i];
                if (b.present || b.appearAt <= 0 || b.appearAt > t) continue;
                if (cars < mostCars_) {
                    b.present = true;
                    b.appearAt = 0;
                    b.z = me_.z + kSpawnAhead;
                    ++cars;
                    Boxed(i);
                } else {
                    b.appearAt += kNextTry;
                }
            }
            findSoonest();
        }
        bool found = false;
        float gap = 0, closing = 0;
        for (int i = 0; i < n_; ++i) {
            const Body& b = b_[i];
            if (!b.present || b.police || std::fabs(b.x - me_.x) >= b.hw + me_.hw + 0.2f) continue;
            if (b.front() < me_.front() - 0.3f) continue;
            const float g = b.back() - me_.front();
            if (!found || g < gap) {
                found = true;
                gap = g;
                closing = me_.vz() - b.vz();
            }
        }
        me_.Step(dt, found, gap, closing);
    };
    for (int s = from; s <= steps; ++s) {
        const float t = static_cast<float>(s) * dt;
        // While the plan with room drives the same road, the start of each
        // step is kept for it to go on from, should it part.
        if (riding && !roomLost_ && std::isinf(roomCrash_)) {
            std::copy(b_, b_ + n_, fork_.b);
            fork_.me = me_;
            fork_.policeHit = policeHit_;
            fork_.touching = roomTouching;
            fork_.cars = cars;
            fork_.step = s;
            fork_.from = out;
        }
        begin(t);
        MoveTraffic(cars);
        // The plan with room, while it still drives the same road: a new
        // touch within its room ends it when it is the police car or would
        // be hard, and otherwise knocks the car ahead as a touch does.
        bool watched = riding && !roomLost_ && std::isinf(roomCrash_);
        float roomZ = std::max(watched ? ride.roomZ : 0.0f, me_.roomZ);
        for (int i = 0; i < n_; ++i) {
            Body& b = b_[i];
            const std::uint32_t bit = 1u << i;
            // Too far along the road for either room: no touch at all.
            const float dz = std::fabs(b.z - me_.z), sz = b.hl + me_.hl;
            if (!b.present || dz >= sz + roomZ) {
                if (watched) roomTouching &= ~bit;
                touching &= ~bit;
                continue;
            }
            const float dx = std::fabs(b.x - me_.x), sx = b.hw + me_.hw;
            bool roomKnock = false;
            if (watched) {
                if (!(b.present && dx < sx + ride.roomX && dz < sz + ride.roomZ)) {
                    roomTouching &= ~bit;
                } else if (!(roomTouching & bit)) {
                    roomTouching |= bit;
                    if (b.police || b.dir < 0 || me_.speed - b.v > kHardKnock)
                        roomCrash_ = t;
                    else
                        roomKnock = b.z > me_.z && b.dir > 0;
                }
            }
            bool knocked = false;
            if (!(b.present && dx < sx + me_.roomX && dz < sz + me_.roomZ)) {
                touching &= ~bit;
            } else if (!(touching & bit)) {
                touching |= bit;
                // The police car's touch ends nothing, but it shoves: a plan that
                // keeps room keeps it from the police car too.
                const bool roomy = me_.roomX > 0 || me_.roomZ > 0;
                if (b.police) {
                    if (roomy) crashAt = std::min(crashAt, t);
                } else {
                    const bool hard = b.dir < 0 || me_.speed - b.v > kHardKnock;
                    if (hard && (roomy || me_.InFrontZone(b.lo(), b.hi(), b.back(), b.front()))) {
                        crashAt = std::min(crashAt, t);
                    } else if (b.z > me_.z && b.dir > 0) {
                        b.knock = kKnock;
                        me_.z = std::min(me_.z, b.back() - me_.hl);
                        knocked = true;
                    }
                }
            }
            if (watched && std::isinf(roomCrash_) && roomKnock != knocked) roomLost_ = true;
            if (watched && (roomLost_ || !std::isinf(roomCrash_))) {
                watched = false;
                roomZ = me_.roomZ;
            }
        }
        Record(out[s]);
        if (ride.stopAtCrash && !std::isinf(crashAt)) break;
        if (ride.stopWithRoom && (roomLost_ || !std::isinf(roomCrash_))) break;
        if (ride.beat > -std::numeric_limits<float>::infinity() &&
            Furthest(me_, steps - s) <= ride.beat) {
            cutAt_ = t;
            break;
        }
    }
    return crashAt;
}
