#include "driver/Autopilot.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace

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
