#include "driver/Autopilot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "driver/TrafficForecast.h"
#include "game/driver/TwoWayRoad.h"

namespace {

// The player's car from z -2.2 to 2.2, going 20 m/s along the road.
RoadView::Me Me() {
    RoadView::Me me;
    me.zBack = -2.2f;
    me.zFront = 2.2f;
    me.vz = 20;
    return me;
}

RoadView::Car Police(float zBack, float vz, bool chasing) {
    RoadView::Car c;
    c.police = true;
    c.chasing = chasing;
    c.zBack = zBack;
    c.zFront = zBack + 4.6f;
    c.vz = vz;
    return c;
}

// A car on the car's side of a two-way road, centred at z.
RoadView::Car Ahead(float x, float z, float speed) {
    RoadView::Car c;
    c.x = c.headingX = x;
    c.halfWidth = 0.9f;
    c.zBack = z - 2.3f;
    c.zFront = z + 2.3f;
    c.speed = c.vz = speed;
    c.changeAt = 1e4f;
    return c;
}

// Four seconds of the two-way road ahead of the car, which drives lane 3 at
// z 0 at 8 m/s, just over its lowest speed, with the cars given.
TrafficForecast Forecast(const std::vector<RoadView::Car>& cars) {
    RoadView v = Road(8, 3);
    v.cars = cars;
    return RunOn(v, 4);
}

}  // namespace

// A car the car could follow now is no car to follow when it will slow below
// what the car can go: stuck behind the blocking police car, which eases to 2
// m/s under the car's own speed, it slows on with it. Beside the police car,
// or with the road ahead of it clear, it keeps its speed.
TEST(Autopilot, ACarStuckBehindTheBlockingPoliceCarCannotBeFollowed) {
    RoadView::Car blocking = Ahead(kLanes[3], 29, 7);
    blocking.police = true;
    blocking.halfWidth = 0.93f;
    RoadView::Car besideIt = blocking;
    besideIt.x = besideIt.headingX = kLanes[2];
    struct Case {
        std::string what;
        std::vector<RoadView::Car> ahead;
        bool followable;
    };
    for (const Case& c : {
             Case{"alone", {}, true},
             Case{"the police car blocking just ahead of it", {blocking}, false},
             Case{"the police car blocking in the next lane", {besideIt}, true},
         }) {
        SCOPED_TRACE(c.what);
        std::vector<RoadView::Car> cars = {Ahead(kLanes[3], 20, 10)};
        cars.insert(cars.end(), c.ahead.begin(), c.ahead.end());
        const TrafficForecast f = Forecast(cars);
        int car = -1;
        for (int i = 0; i < f.count(); ++i)
            if (!f.body(i).police) car = i;
        ASSERT_GE(car, 0);
        // Met now at 10 m/s, a speed the car can follow.
        EXPECT_GT(f.at(0, car).v, 9);
        EXPECT_EQ(Autopilot::StaysFollowable(f, car, 0), c.followable);
    }
}

// The lane by the wall is kept while the police car can dart into the car:
// blocking just ahead (it turns to chase as the car draws level), chasing
// beside or just ahead, or chasing from behind fast enough to be here in the
// next seconds. A blocking car the car has drawn level with, one far ahead,
// and a chase too far behind to matter leave the whole road to the car.
TEST(Autopilot, ThePoliceCarIsNearOnlyWhileItCanDartIntoTheCar) {
    struct Case {
        std::string what;
        RoadView::Car police;
        bool near;
    };
    for (const Case& c : {
             Case{"blocking 20 m ahead", Police(22, 15, false), true},
             Case{"blocking 50 m ahead", Police(52, 15, false), false},
             Case{"blocking, its tail beside the car", Police(-1, 15, false), false},
             Case{"chasing beside", Police(-3, 25, true), true},
             Case{"chasing 8 m ahead", Police(10, 30, true), true},
             Case{"chasing 30 m ahead", Police(32, 30, true), false},
             // 60 m behind, 5 m/s slower: its speed-up closes the gap in about 6 s.
             Case{"chasing 60 m behind, catching up", Police(-66.8f, 15, true), true},
             // 400 m behind, as slow: about 14 s.
             Case{"chasing 400 m behind", Police(-406.8f, 15, true), false},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Autopilot::PoliceNear(Me(), c.police), c.near);
    }
}
