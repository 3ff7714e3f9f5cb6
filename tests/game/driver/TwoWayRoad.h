#pragma once
#include <array>

#include "driver/CarModel.h"
#include "driver/RoadView.h"
#include "driver/TrafficForecast.h"

// A small two-way road for the driver's tests: four lanes 3.5 m apart, the
// player's car centred at z 0 in the lane given, and no new cars to come.

inline constexpr std::array<float, 4> kLanes = {-5.25f, -1.75f, 1.75f, 5.25f};

inline RoadView Road(float mySpeed, int myLane = 2) {
    RoadView v;
    v.lanes = kLanes;
    v.twoWay = true;
    v.mostCars = 10;
    for (auto& s : v.spawns)
        s = {100, true};
    v.me.x = kLanes[myLane];
    v.me.halfWidth = 0.95f;
    v.me.zBack = -2.2f;
    v.me.zFront = 2.2f;
    v.me.speed = mySpeed;
    v.me.vz = mySpeed;
    v.me.topSpeed = 30;
    v.me.brake = 15;
    v.me.acc = 2.5f;
    return v;
}

// The player's car as the forecast drives it, keeping its lane.
inline CarModel Me(const RoadView& v) {
    CarModel m;
    m.x = m.targetX = v.me.x;
    m.hw = v.me.halfWidth;
    m.hl = (v.me.zFront - v.me.zBack) / 2;
    m.speed = v.me.speed;
    m.top = v.me.topSpeed;
    m.brake = v.me.brake;
    m.acc = v.me.acc;
    return m;
}

// The traffic run on for the seconds given, the player's car keeping its lane.
inline TrafficForecast RunOn(const RoadView& v, float seconds) {
    TrafficForecast f;
    f.Load(v);
    f.Run(Me(v), static_cast<int>(seconds / TrafficForecast::kStep + 0.5f));
    return f;
}
