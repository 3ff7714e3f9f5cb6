#include "driver/DriveStats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two-way road's lanes, 3.5 apart, and the player's car in lane 3, its
// centre at z 0, at 100 km/h on the speedometer.
RoadView Road() {
    RoadView view;
    view.lanes = {-5.25f, -1.75f, 1.75f, 5.25f};
    view.twoWay = true;
    view.me.x = 5.25f;
    view.me.zBack = -2.2f;
    view.me.zFront = 2.2f;
    view.me.speed = 100 / 3.6f;
    return view;
}

RoadView::Car Car(float x, float zBack, float vz) {
    RoadView::Car c;
    c.x = x;
    c.halfWidth = 1;
    c.zBack = zBack;
    c.zFront = zBack + 4.4f;
    c.vz = vz;
    return c;
}

}  // namespace

// A near pass goes to the car the zone (2.5 lanes wide, 5 m long, on the
// car) has just let go of: the one nearest its ends within its reach across
// the road, never the police car and never one out of reach two lanes over.
TEST(DriveStats, ANearPassGoesToTheCarThatJustLeftTheZone) {
    struct Case {
        std::string what;
        std::vector<RoadView::Car> cars;
        int lane;  // -1: unplaced
    };
    RoadView::Car police = Car(1.75f, -7.0f, 20);
    police.police = true;
    for (const Case& c : {
             Case{"a car just behind, in the next lane", {Car(1.75f, -7.0f, 15)}, 2},
             Case{"the nearer of two behind", {Car(1.75f, -20, 15), Car(5.25f, -7.5f, 15)}, 3},
             Case{"a car just ahead that overtook", {Car(1.75f, 2.6f, 30), Car(5.25f, 20, 15)}, 2},
             Case{"the police car is no pass", {police, Car(5.25f, -15, 15)}, 3},
             Case{"two lanes over is out of reach", {Car(-1.75f, -7.0f, -15)}, -1},
             Case{"still in the zone", {Car(1.75f, -3.0f, 15)}, -1},
         }) {
        SCOPED_TRACE(c.what);
        DriveStats stats(true);
        RoadView view = Road();
        stats.Note(0.02f, view, {}, 0);
        view.cars = c.cars;
        stats.Note(0.02f, view, {}, 1);
        const DriveStats::Tally& t = stats.tally();
        for (int lane = 0; lane < 4; ++lane)
            EXPECT_EQ(t.passes[lane], lane == c.lane ? 1 : 0);
        EXPECT_EQ(t.unplaced, c.lane < 0 ? 1 : 0);
        stats.Write();
    }
}

// Two passes in one step go to two cars, and a count that does not move
// places nothing.
TEST(DriveStats, EachPassGoesToADifferentCar) {
    DriveStats stats(true);
    RoadView view = Road();
    view.cars = {Car(1.75f, -7.0f, 15), Car(1.75f, 2.8f, 30)};
    stats.Note(0.02f, view, {}, 2);
    stats.Note(0.02f, view, {}, 2);
    EXPECT_EQ(stats.tally().passes[2], 2);
    EXPECT_EQ(stats.tally().unplaced, 0);
}

// The time goes to the police car's state within 80 m (or away), the lane the
// car is in, and below the near-pass speed, braking or boosting as held.
TEST(DriveStats, TheTimeIsSharedOutByWhatTheCarAndThePoliceCarDo) {
    DriveStats stats(true);
    RoadView view = Road();
    RoadView::Car police = Car(1.75f, 30, 20);
    police.police = true;
    view.cars = {police};
    stats.Note(1, view, {true, false, true}, 0);  // blocking 30 m ahead
    view.cars[0].chasing = true;
    view.me.speed = 60 / 3.6f;
    stats.Note(1, view, {true, true, false}, 0);  // chasing, at 60 km/h
    view.cars[0] = Car(1.75f, -120, 20);
    view.cars[0].police = view.cars[0].chasing = true;
    view.me.x = 1.75f;
    stats.Note(2, view, {false, false, false}, 0);  // far behind, the car in lane 2
    const DriveStats::Tally& t = stats.tally();
    EXPECT_FLOAT_EQ(t.seconds, 4);
    EXPECT_FLOAT_EQ(t.policeNear, 2);
    EXPECT_FLOAT_EQ(t.blocking, 1);
    EXPECT_FLOAT_EQ(t.chasing, 1);
    EXPECT_FLOAT_EQ(t.away, 2);
    EXPECT_FLOAT_EQ(t.lane[3], 2);
    EXPECT_FLOAT_EQ(t.lane[2], 2);
    EXPECT_FLOAT_EQ(t.belowPassSpeed, 3);
    EXPECT_FLOAT_EQ(t.braking, 1);
    EXPECT_FLOAT_EQ(t.boosting, 1);
    EXPECT_NE(stats.Line().find("police_near=0.500 blocking=0.250 chasing=0.250 away=0.500"),
              std::string::npos);
}
