#pragma once
#include <array>
#include <cstdint>
#include <limits>

#include "driver/CarModel.h"
#include "driver/RoadView.h"

/// The road a few seconds on, by the traffic's own rules: each car's looks
/// along the road (something within 10 m ahead slows it, behind speeds it
/// up), the zones at its nose and tail, its lane changes drifting across,
/// the police car's chase across to the lane it picks and its block, cars
/// that run into each other pressed apart as the physics does (the police
/// car holds back or shoves whatever it touches and gives way to nothing),
/// the cars still to come onto the oncoming lanes, and the player's car among
/// them on a plan of its own. Loaded from one look at the road; the run
/// keeps where every car is at each step for the plans to be tried against.
/// A blocking police car keeps heading for the lane it picked when it last
/// chased (the lane the look shows it heading for) until it chases again.
class TrafficForecast {
public:
    static constexpr int kMaxBodies = 16;
    static constexpr int kMaxSteps = 40;
    /// Seconds per step of the forecast.
    static constexpr float kStep = 0.1f;

    struct Body {
        float x = 0, z = 0;    // centre
        float hw = 1, hl = 2;  // half width, half length
        float v = 0;           // its own speed, never below 0
        float dir = 1;         // +1 along the road, -1 coming the other way
        float knock = 0;       // a knock from the player's car, dying away
        float appearAt = 0;    // seconds until it comes onto the road
        bool present = true;
        bool police = false;
        bool aside = false;  // out of the player's reach: driven on, not looked with
        bool changer = false, changing = false, slowing = false, speeding = false;
        float changeTo = 0, changeTimer = 0, changeAt = 0, probe = 0;
        float lead = 10;  // the police car's lead that turns chasing into blocking
        // Where along the road it started the last step, and whether the
        // cars it touches moved it along the road in that step.
        float from = 0;
        bool pressed = false;

        float vz() const { return dir * v + knock; }
        float lo() const { return x - hw; }
        float hi() const { return x + hw; }
        float back() const { return z - hl; }
        float front() const { return z + hl; }
    };
    /// Where a car is after a step.
    struct Sample {
        float x = 0, z = 0;
        float vz = 0;  // progress along the road, m/s, pushes by the cars it touches included
        float v = 0;   // its own speed
        bool present = false;
    };

    /// Takes the road as the driver sees it now.
    void Load(const RoadView& view);
    /// Runs the loaded road steps steps on, with the player's car driving
    /// me's line; the samples of step 0 are the road as loaded.
    void Run(CarModel me, int steps);
    /// Runs as Run does, and tells on the way whether the same plan keeping
    /// room roomX, roomZ around the car runs its length without a crash: 1
    /// when it does, 0 when it does not, -1 when the room changes the road
    /// (a knock it gives early) and it has to be tried.
    int RunAndRoom(CarModel me, int steps, float roomX, float roomZ);
    /// Tries another plan on the loaded road, leaving the last run's
    /// samples as they are: the seconds into it at which the car hits
    /// something that ends the run (the try stops there), or infinity.
    /// A try that can no longer get further along the road than beat stops
    /// too: cutAt() says when, and its end is taken as no distance at all.
    float Try(CarModel me, int steps, float beat = -std::numeric_limits<float>::infinity());
    /// Takes the last try, which ran its length without a crash, as the run.
    void KeepTry();
    /// After a run or try that found the plan with room parting from it
    /// (RunAndRoom gave -1), tries that plan with room on from where it
    /// parted, as Try does; me is the plan with its room.
    float TryOnWithRoom(CarModel me, int steps);
    /// Seconds into the last try at which it stopped for beat; infinity when it did not.
    float cutAt() const { return cutAt_; }
    /// Puts the last try aside: a try of a plan with room drives the road as
    /// the same plan without room does, unless the room brought a knock
    /// early, and that road without room is what is put aside.
    void HoldTry();
    /// Takes the plan put aside, without its room, as the run; false when
    /// its road differs from the plan's without room and it must be tried again.
    bool KeepHeld();

    int count() const { return n_; }
    int steps() const { return steps_; }
    const Body& body(int i) const { return start_[i]; }
    const Sample& at(int step, int i) const { return samples_[cur_][step][i]; }
    /// Seconds into the run at which the car on its plan hit something that
    /// ends the run; infinity when it did not.
    float crashAt() const { return crashAt_; }
    /// Where along the road the car is at the end of the run, and of the last try.
    float endZ() const { return endZ_; }
    float tryEndZ() const { return tryEndZ_; }

private:
    void Neighbours();
    // Cars that overlap are pressed apart: each gives way by half, and a
    // car gives the police car, which keeps its own line, the whole of it.
    void PushApart();
    void Press(int i, int j, float share);
    void MoveCar(Body& b, float dt) const;
    void LookAlong(int i);
    void Police(Body& b, const CarModel& me, float dt);
    int PoliceLane(const Body& b, const CarModel& me);
    float OtherLane(float x) const;
    using Samples = Sample[kMaxSteps + 1][kMaxBodies];
    /// How a run goes: whether it stops at a crash, the room of a plan that
    /// rides along with it (none at 0), whether it stops once that plan
    /// crashes or parts from it, and the distance it must be able to beat.
    struct Ride {
        bool stopAtCrash = false;
        float roomX = 0, roomZ = 0;
        bool stopWithRoom = false;
        float beat = -std::numeric_limits<float>::infinity();
        // Goes on from the step the plan with room parted at, as that plan.
        bool onFromFork = false;
    };
    // The road at the start of the step the plan with room parted at.
    struct Fork {
        Body b[kMaxBodies];
        CarModel me;
        std::array<float, 4> policeHit{};
        std::uint32_t touching = 0;
        int cars = 0, step = 0;
        const Sample (*from)[kMaxBodies] = nullptr;
    };
    Fork fork_;
    float Simulate(CarModel me, int steps, Samples& out, const Ride& ride);
    // The traffic's part of a step after the player's car moved: every car
    // moved, looked and zoned as its rules have it.
    void MoveTraffic(int& cars);
    void Record(Sample* out) const;

    Body start_[kMaxBodies];
    Body b_[kMaxBodies];
    int n_ = 0, steps_ = 0;
    // The kept run's samples (cur_), a try's (try_) and one put aside (held_).
    Samples samples_[3];
    int cur_ = 0, try_ = 1, held_ = 2;
    int trySteps_ = 0;
    float tryCrash_ = std::numeric_limits<float>::infinity();
    // The plan with room riding along: when it crashed, whether it parted
    // from the run; whether the last try's road is its plan's without room.
    float roomCrash_ = std::numeric_limits<float>::infinity();
    bool roomLost_ = false;
    bool tryBare_ = false;
    float cutAt_ = std::numeric_limits<float>::infinity();
    // The try put aside.
    bool heldBare_ = false;
    int heldSteps_ = 0;
    float heldEndZ_ = 0;
    float bareCrash_ = 0, heldCrash_ = 0;
    // The cars each car can meet within the run, by its index.
    // Each car's box as the step has it, for the looks and zones: across
    // and along the road, empty while the car is off the road.
    struct Box {
        float lo, hi, back, front;
    };
    Box box_[kMaxBodies];
    static Box BoxOf(const Body& b) {
        return b.present ? Box{b.lo(), b.hi(), b.back(), b.front()}
                         : Box{std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), 0, 0};
    }
    static Box BoxOf(const CarModel& me) {
        return {me.x - me.hw, me.x + me.hw, me.back(), me.front()};
    }
    void Boxed(int i) { box_[i] = BoxOf(b_[i]); }
    // Whether box_ holds every car as b_ has it (a step that moves cars
    // boxes each as it moves it).
    bool boxed_ = false;
    // The zones of car i with the player's car at me, changing its speed by rate a car.
    void Zones(int i, const Box& me, float rate);
    std::uint8_t near_[kMaxBodies][kMaxBodies];
    std::uint8_t nearCount_[kMaxBodies];
    // The pairs of cars that can touch within the run.
    std::uint8_t pairs_[kMaxBodies * (kMaxBodies - 1) / 2][2];
    int pairCount_ = 0;
    std::array<float, 4> lanes_{};
    std::array<float, 4> policeHit_{};
    bool twoWay_ = false;
    int police_ = -1;
    int policeLane_ = 0;  // the lane the police car heads for in the look
    int cars_ = 0, mostCars_ = 0;
    float crashAt_ = std::numeric_limits<float>::infinity();
    float endZ_ = 0, tryEndZ_ = 0;
    CarModel me_;
};
