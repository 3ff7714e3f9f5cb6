#include "driver/TrafficForecast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/driver/TwoWayRoad.h"

namespace {

RoadView::Car Car(float x, float z, float speed, float dir = 1) {
    RoadView::Car c;
    c.x = c.headingX = x;
    c.halfWidth = 0.9f;
    c.zBack = z - 2.2f;
    c.zFront = z + 2.2f;
    c.speed = speed;
    c.vz = c.moved = dir * speed;
    c.dir = dir;
    c.changeAt = 1e4f;
    return c;
}

}  // namespace

// Far from the player's car: a car alone keeps its speed; one close behind
// another is slowed by its look and nose zone while the one ahead, seeing it
// behind, speeds up; a lane change drifts across at its slow pace.
TEST(TrafficForecast, CarsFollowTheTrafficsOwnRules) {
    RoadView v = Road(8);
    v.cars.push_back(Car(kLanes[3], 60, 12));  // alone
    v.cars.push_back(Car(kLanes[2], 60, 10));  // close behind the next
    v.cars.push_back(Car(kLanes[2], 64, 10));
    RoadView::Car drifting = Car(kLanes[3], 120, 12);
    drifting.changer = drifting.changing = true;
    drifting.headingX = kLanes[2];
    v.cars.push_back(drifting);
    const TrafficForecast f = RunOn(v, 1);
    const auto& end = [&](int i) { return f.at(f.steps(), i); };
    EXPECT_FLOAT_EQ(end(0).v, 12);
    EXPECT_NEAR(end(0).z, 72, 0.01f);
    EXPECT_LT(end(1).v, 8) << "slowed behind the car ahead";
    EXPECT_GT(end(2).v, 12) << "sped up by the car behind";
    EXPECT_NEAR(end(3).x, kLanes[3] - 0.25f, 0.03f);
}

// The player's own car counts among the traffic: close behind a crawling
// car it makes that car speed up.
TEST(TrafficForecast, ThePlayersCarCloseBehindSpeedsUpTheCarAhead) {
    RoadView v = Road(7.78f);
    v.cars.push_back(Car(kLanes[2], 11, 5));
    const TrafficForecast f = RunOn(v, 1);
    EXPECT_GT(f.at(f.steps(), 0).v, 7);
}

struct CrashCase {
    const char* what;
    RoadView::Car car;
    bool crashes;
};

class TrafficForecastCrash : public ::testing::TestWithParam<CrashCase> {};

// The car on its line brakes for what is ahead; a knock ends the run only
// when it is hard (faster by more than a metre a second, or head on) and at
// the car's nose.
TEST_P(TrafficForecastCrash, TheRunEndsOnlyOnAHardKnockAtTheNose) {
    RoadView v = Road(25);
    v.cars.push_back(GetParam().car);
    const TrafficForecast f = RunOn(v, 4);
    EXPECT_EQ(!std::isinf(f.crashAt()), GetParam().crashes) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficForecastCrash,
    ::testing::Values(CrashCase{"a standing car ahead", Car(kLanes[2], 40, 0), true},
                      CrashCase{"a car ahead that can be followed", Car(kLanes[2], 40, 12), false},
                      CrashCase{"a car in the other lane", Car(kLanes[3], 40, 0), false},
                      CrashCase{"a car coming head on", Car(kLanes[2], 80, 10, -1), true},
                      CrashCase{"a car behind", Car(kLanes[2], -20, 12), false}));

// A spawn point's next try brings a car onto the oncoming lane a hundred
// metres ahead of the player's car, as fast as a new car can come.
TEST(TrafficForecast, ACarStillToComeAppearsAtItsSpawnPointsTry) {
    RoadView v = Road(20);
    v.newCarSpeed = 8;
    v.spawns[1] = {1.0f, true};
    const TrafficForecast f = RunOn(v, 2);
    ASSERT_EQ(f.count(), 1);
    const int before = static_cast<int>(0.9f / TrafficForecast::kStep);
    const int after = static_cast<int>(1.1f / TrafficForecast::kStep + 0.5f);
    EXPECT_FALSE(f.at(before, 0).present);
    ASSERT_TRUE(f.at(after, 0).present);
    EXPECT_FLOAT_EQ(f.at(after, 0).x, kLanes[1]);
    EXPECT_FLOAT_EQ(f.at(after, 0).vz, -18);
    EXPECT_GT(f.at(after, 0).z, 100);
    // ... and none when the road already holds all it may.
    v.trafficCars = v.mostCars;
    EXPECT_FALSE(RunOn(v, 2).at(after, 0).present);
}

// Another plan is tried on the same road without losing the run kept: the
// try tells the same crash as a run of that plan would, stops there, and
// once a try that runs through is taken it is the run.
TEST(TrafficForecast, ATryLeavesTheKeptRunUntilItIsTaken) {
    RoadView v = Road(25);
    v.cars.push_back(Car(kLanes[2], 40, 0));
    v.cars.push_back(Car(kLanes[3], 30, 15));
    TrafficForecast f;
    f.Load(v);
    const CarModel onLine = Me(v);
    f.Run(onLine, 40);
    const float crash = f.crashAt();
    ASSERT_FALSE(std::isinf(crash));
    const TrafficForecast::Sample kept = f.at(40, 1);

    EXPECT_FLOAT_EQ(f.Try(onLine, 40), crash);
    CarModel aside = onLine;
    aside.targetX = kLanes[3];
    aside.keepGap = 6;
    EXPECT_TRUE(std::isinf(f.Try(aside, 40)));
    EXPECT_FLOAT_EQ(f.crashAt(), crash);
    EXPECT_FLOAT_EQ(f.at(40, 1).z, kept.z);

    f.KeepTry();
    TrafficForecast fresh;
    fresh.Load(v);
    fresh.Run(aside, 40);
    EXPECT_TRUE(std::isinf(f.crashAt()));
    for (int k = 0; k <= 40; k += 10)
        for (int i = 0; i < f.count(); ++i) {
            EXPECT_FLOAT_EQ(f.at(k, i).z, fresh.at(k, i).z) << k << " " << i;
            EXPECT_FLOAT_EQ(f.at(k, i).x, fresh.at(k, i).x) << k << " " << i;
        }
}

// A plan that keeps room around the car counts a hard knock within that room
// as a crash, wherever it is, and the police car's shove as one too; the
// same road driven without room runs through.
TEST(TrafficForecast, APlanWithRoomCountsACloseShaveAsACrash) {
    struct Case {
        const char* what;
        RoadView::Car car;
    };
    RoadView::Car police = Car(kLanes[2] + 2.1f, -8, 30);
    police.police = true;
    for (const Case& c : {Case{"a slow car just beside the line", Car(kLanes[2] + 2.1f, 30, 5)},
                          Case{"the police car just beside the line", police}}) {
        RoadView v = Road(25);
        v.cars.push_back(c.car);
        TrafficForecast f;
        f.Load(v);
        CarModel me = Me(v);
        f.Run(me, 40);
        EXPECT_TRUE(std::isinf(f.crashAt())) << c.what;
        me.roomX = 0.35f;
        me.roomZ = 1.5f;
        EXPECT_FALSE(std::isinf(f.Try(me, 40))) << c.what;
    }
}

// A dash heads for one line and, when its time is up, for the other; the
// open road gets the car further than one that brakes behind a slow car.
TEST(TrafficForecast, ADashComesBackAndTheOpenRoadGetsFurthest) {
    CarModel me;
    me.x = me.targetX = kLanes[2];
    me.speed = 20;
    me.targetX = kLanes[1];
    me.backX = kLanes[2];
    me.backIn = 1.5f;
    float furthestOut = me.x;
    for (int s = 0; s < 40; ++s) {
        me.Step(TrafficForecast::kStep, false, 0, 0);
        furthestOut = std::min(furthestOut, me.x);
    }
    EXPECT_LT(furthestOut, kLanes[1] + 0.3f);
    EXPECT_NEAR(me.x, kLanes[2], 0.3f);

    RoadView open = Road(25), slow = Road(25);
    slow.cars.push_back(Car(kLanes[2], 40, 10));
    EXPECT_LT(RunOn(slow, 4).endZ(), RunOn(open, 4).endZ() - 10);
}

// The plan with room that rides along with a run tells what a try of that
// plan on its own tells, and when it cannot tell, going on from where it
// parted gives the same crash as the try from the start; the run itself is
// the plain run. Roads: open, a slightly slower car just ahead (within the
// room from the start: no new touch), a car drifting across just ahead (the room knocks it
// early, and the two part), the police car beside, a car coming on the near lane.
TEST(TrafficForecast, ThePlanWithRoomRidingAlongTellsWhatItsOwnTryTells) {
    struct Case {
        const char* what;
        std::vector<RoadView::Car> cars;
        float targetX;
    };
    RoadView::Car police = Car(kLanes[3], -6, 32);
    police.police = true;
    police.chasing = true;
    RoadView::Car mover = Car(kLanes[2] + 2.4f, 2, 26.5f);
    mover.changing = true;
    mover.headingX = kLanes[2];
    const Case cases[] = {
        {"open road", {}, kLanes[2]},
        {"slightly slower car just ahead", {Car(kLanes[2], 5.6f, 24.5f)}, kLanes[2]},
        {"a car drifting across just ahead", {mover}, kLanes[2]},
        {"slower car ahead, out to pass", {Car(kLanes[2], 12, 15)}, kLanes[1]},
        {"police car beside", {police}, kLanes[2]},
        {"car coming on the near lane", {Car(kLanes[1], 90, 20, -1)}, kLanes[1]},
    };
    for (const Case& c : cases) {
        RoadView v = Road(25);
        v.cars = c.cars;
        TrafficForecast ridden, plain;
        ridden.Load(v);
        plain.Load(v);
        CarModel me = Me(v);
        me.targetX = c.targetX;
        const int verdict = ridden.RunAndRoom(me, 40, 0.35f, 1.5f);
        plain.Run(me, 40);
        EXPECT_EQ(std::isinf(ridden.crashAt()), std::isinf(plain.crashAt())) << c.what;
        EXPECT_FLOAT_EQ(ridden.endZ(), plain.endZ()) << c.what;
        for (int k = 0; k <= 40; ++k)
            for (int i = 0; i < ridden.count(); ++i)
                EXPECT_FLOAT_EQ(ridden.at(k, i).z, plain.at(k, i).z) << c.what << " " << k;
        CarModel room = me;
        room.roomX = 0.35f;
        room.roomZ = 1.5f;
        const float own = plain.Try(room, 40);
        if (verdict >= 0) {
            EXPECT_EQ(verdict == 1, std::isinf(own)) << c.what;
        } else {
            const float on = ridden.TryOnWithRoom(room, 40);
            EXPECT_TRUE(on == own || (std::isinf(on) && std::isinf(own))) << c.what;
        }
    }
}

// A try told the distance it must beat stops early only when it cannot get
// there, and one that can runs to the end as it would untold.
TEST(TrafficForecast, ATryStopsEarlyOnlyWhenItCannotBeatTheBest) {
    RoadView v = Road(25);
    v.cars.push_back(Car(kLanes[2], 30, 12));
    TrafficForecast f;
    f.Load(v);
    CarModel me = Me(v);
    f.Run(me, 40);
    CarModel room = me;
    room.roomX = 0.35f;
    room.roomZ = 1.5f;
    room.targetX = kLanes[3];
    ASSERT_TRUE(std::isinf(f.Try(room, 40)));
    const float end = f.tryEndZ();
    EXPECT_TRUE(std::isinf(f.Try(room, 40, end - 1)));
    EXPECT_TRUE(std::isinf(f.cutAt()));
    EXPECT_FLOAT_EQ(f.tryEndZ(), end);
    f.Try(room, 40, end + 50);
    EXPECT_LT(f.cutAt(), 4.0f);
    EXPECT_LE(f.tryEndZ(), end);
}

// A try takes shortcuts a plain run does not: a plan with room rides along
// the same plan without room and goes on on its own only from where the room
// brings a knock early, the plan put aside is that road without room, and a
// try that can no longer beat a distance stops. None of them changes what the
// try tells: on roads where the player's car leaves the others alone and on
// roads where it changes one (a car just ahead that sees it close behind and
// speeds up, one behind that it passes, the police car's pick of a lane and
// its chase, a gentle knock on a slower car, a car that comes on where the car
// puts it, one left far behind), each try tells what a fresh run of its plan
// tells, and a try cut short could not have beaten the distance.
TEST(TrafficForecast, ATryTellsWhatAFreshRunOfItsPlanTells) {
    struct Case {
        const char* what;
        std::vector<RoadView::Car> cars;
    };
    RoadView::Car police = Car(kLanes[3], -12, 30);
    police.police = true;
    police.chasing = true;
    police.lead = 10;
    RoadView::Car blocking = Car(kLanes[3], 8, 24);
    blocking.police = true;
    blocking.lead = 0;
    blocking.headingX = kLanes[3];
    RoadView::Car changer = Car(kLanes[3], 30, 20);
    changer.changer = true;
    changer.changeAt = 0.5f;
    const Case cases[] = {
        {"open road, traffic far ahead",
         {Car(kLanes[2], 120, 20), Car(kLanes[3], 150, 18), Car(kLanes[0], 90, 15, -1)}},
        {"a car just ahead in the lane next door", {Car(kLanes[3], 6, 24)}},
        {"a car close behind in the lane next door", {Car(kLanes[3], -7, 26)}},
        {"the police car chasing", {police, Car(kLanes[2], 60, 15)}},
        {"the police car blocking", {blocking, Car(kLanes[1], 70, 15, -1)}},
        {"a slower car to knock", {Car(kLanes[2], 7, 24.2f)}},
        {"a lane changer ahead", {changer, Car(kLanes[2], 45, 18)}},
        {"a crawling car ahead, oncoming traffic out there",
         {Car(kLanes[2], 35, 8), Car(kLanes[1], 80, 15, -1)}},
        {"a car left behind", {Car(kLanes[3], -15, 5), Car(kLanes[2], 40, 22)}},
    };
    struct Plan {
        float x, backX, backIn, keepGap;
    };
    const Plan plans[] = {{kLanes[3], 0, -1, 0},           {kLanes[2], 0, -1, 6},
                          {kLanes[1], kLanes[2], 1.0f, 0}, {kLanes[1], kLanes[2], 1.6f, 0},
                          {kLanes[1], kLanes[2], 2.4f, 0}, {kLanes[2] + 0.8f, 0, -1, 0}};
    const auto sameRoad = [](const TrafficForecast& f, const TrafficForecast& g,
                             const std::string& what) {
        ASSERT_EQ(f.steps(), g.steps()) << what;
        for (int k = 0; k <= f.steps(); ++k)
            for (int i = 0; i < f.count(); ++i) {
                const TrafficForecast::Sample &s = f.at(k, i), &t = g.at(k, i);
                ASSERT_TRUE(s.x == t.x && s.z == t.z && s.vz == t.vz && s.v == t.v &&
                            s.present == t.present)
                    << what << ": step " << k << ", car " << i;
            }
    };
    int cut = 0, forked = 0;
    for (const Case& c : cases) {
        for (const bool spawns : {false, true}) {
            RoadView v = Road(25);
            v.cars = c.cars;
            if (spawns) v.spawns[1] = {0.45f, true};
            TrafficForecast f;
            const CarModel me = Me(v);
            f.Load(v);
            const int withRoom = f.RunAndRoom(me, 40, 0.35f, 1.5f);
            forked += withRoom < 0;
            float beat = -std::numeric_limits<float>::infinity();
            for (const Plan& p : plans) {
                const std::string what = std::string(c.what) + (spawns ? ", cars to come" : "") +
                                         ", line " + std::to_string(p.x);
                CarModel line = me;
                line.targetX = p.x;
                line.backX = p.backX;
                line.backIn = p.backIn;
                line.keepGap = p.keepGap;
                for (const bool room : {false, true}) {
                    line.roomX = room ? 0.35f : 0;
                    line.roomZ = room ? 1.5f : 0;
                    TrafficForecast fresh;
                    fresh.Load(v);
                    fresh.Run(line, 40);
                    const float a = f.Try(line, 40, beat);
                    if (!std::isinf(f.cutAt())) {
                        ++cut;
                        EXPECT_LE(fresh.endZ(), beat) << what;
                        EXPECT_TRUE(std::isinf(a) || a <= f.cutAt()) << what;
                        if (std::isinf(a)) continue;
                    }
                    EXPECT_TRUE(a == fresh.crashAt() ||
                                (std::isinf(a) && std::isinf(fresh.crashAt())))
                        << what << (room ? ", with room" : "");
                    if (!std::isinf(a) || !std::isinf(f.cutAt())) continue;
                    EXPECT_EQ(f.tryEndZ(), fresh.endZ()) << what;
                    if (room) {
                        // Put aside, the road is the plan's without room.
                        f.HoldTry();
                        if (f.KeepHeld()) {
                            CarModel bare = line;
                            bare.roomX = bare.roomZ = 0;
                            TrafficForecast plain;
                            plain.Load(v);
                            plain.Run(bare, 40);
                            EXPECT_EQ(f.crashAt(), plain.crashAt()) << what;
                            EXPECT_EQ(f.endZ(), plain.endZ()) << what;
                            sameRoad(f, plain, what + ", put aside");
                        }
                    }
                }
                line.roomX = line.roomZ = 0;
                if (!std::isinf(f.Try(line, 40))) continue;
                f.KeepTry();
                TrafficForecast fresh;
                fresh.Load(v);
                fresh.Run(line, 40);
                EXPECT_EQ(f.endZ(), fresh.endZ()) << what;
                sameRoad(f, fresh, what + ", kept");
                beat = std::max(beat, f.endZ() - 20);
            }
        }
    }
    // The set-ups reach the shortcuts they are here for.
    EXPECT_GT(cut, 0);
    EXPECT_GT(forked, 0);
}

// A police car blocking a few metres ahead does not look along the lanes:
// it heads for the lane it picked when it last chased (here the lane by the
// wall, where it is), while a fresh pick would take the lane whose car is
// furthest off and dart across the player's car to it. The forecast leaves
// it in its lane.
TEST(TrafficForecast, ABlockingPoliceCarKeepsTheLaneItLastPicked) {
    RoadView v = Road(20);
    RoadView::Car police = Car(kLanes[3], 6, 18);
    police.police = true;
    police.lead = 0;
    police.headingX = kLanes[3];
    v.cars.push_back(police);
    v.cars.push_back(Car(kLanes[1], 200, 10, -1));
    TrafficForecast f;
    f.Load(v);
    f.Run(Me(v), 10);
    EXPECT_NEAR(f.at(10, 0).x, kLanes[3], 0.25f);
}

struct PressCase {
    const char* what;
    RoadView::Car pusher, pushed;
    float seconds;  // how long the pushed car's own speed stays over 1 m/s off its pace
};

class TrafficForecastPress : public ::testing::TestWithParam<PressCase> {};

// Cars do not drive through each other: the police car, which keeps its own
// line, holds back a faster car pressing on it and shoves a slower one ahead
// at its own pace; two traffic cars pressing share the push and move at one
// pace, until their looks and zones bring their own speeds together. The
// progress recorded is the real one, while the own speed (what a touch is
// judged by) stays its own.
TEST_P(TrafficForecastPress, CarsPressingEachOtherMoveTogether) {
    const PressCase& c = GetParam();
    RoadView v = Road(14);
    v.cars = {c.pusher, c.pushed};
    const TrafficForecast f = RunOn(v, c.seconds);
    const float touching =
        (c.pusher.zFront - c.pusher.zBack + c.pushed.zFront - c.pushed.zBack) / 2;
    for (int k = 1; k <= f.steps(); ++k) {
        const float apart = std::fabs(f.at(k, 1).z - f.at(k, 0).z);
        ASSERT_GT(apart, touching - 0.01f) << c.what << ", step " << k;
        EXPECT_NEAR(f.at(k, 1).vz, f.at(k, 0).vz, 0.01f) << c.what << ", step " << k;
        EXPECT_GT(std::fabs(f.at(k, 1).v - f.at(k, 1).vz), 1) << c.what << ", step " << k;
    }
}

RoadView::Car Police(float x, float z, float speed) {
    RoadView::Car p = Car(x, z, speed);
    p.police = true;
    p.lead = 0;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficForecastPress,
    ::testing::Values(PressCase{"held back by the police car", Police(kLanes[2], 60, 12),
                                Car(kLanes[2], 55.6f, 20), 1},
                      PressCase{"shoved ahead by the police car", Police(kLanes[2], 60, 12),
                                Car(kLanes[2], 64.4f, 8), 1},
                      PressCase{"pressing on a slower car", Car(kLanes[2], 60, 18),
                                Car(kLanes[2], 64.4f, 8), 0.4f}));

// A car seen covering more road than its own speed gives (the player's car
// knocked it) is carried on by a knock that dies away, its own speed as it was.
TEST(TrafficForecast, ACarSeenFasterThanItsOwnSpeedSlowsBackToIt) {
    RoadView v = Road(8);
    RoadView::Car knocked = Car(kLanes[3], 60, 10);
    knocked.moved = 25;
    v.cars.push_back(knocked);
    const TrafficForecast f = RunOn(v, 2);
    EXPECT_GT(f.at(1, 0).vz, 20);
    EXPECT_NEAR(f.at(f.steps(), 0).vz, 10, 0.5f);
    EXPECT_FLOAT_EQ(f.at(f.steps(), 0).v, 10);
}
