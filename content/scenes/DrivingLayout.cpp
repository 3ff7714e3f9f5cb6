/*
 * Holds the fixed numbers of the two driving maps and picks one by id, falling back to the first
 * map.
 */
#include "content/scenes/DrivingLayout.h"

namespace content::scenes {

DrivingLayout Play0Layout() {
    DrivingLayout l;
    l.sceneName = "Play0";
    l.title = "COUNTRY ROAD";
    l.buildIndex = 1;
    // Keep the lanes evenly spaced and rising in x: BuildDrivingScene takes the lane width from
    // the first two, here 3.5.
    l.lanes = {-5.25f, -1.75f, 1.75f, 5.25f};
    l.roadHalfWidth = 7.5f;
    l.wallX = 7.9f;
    l.segmentLength = 60;
    l.segmentCount = 6;
    l.startLane = 2;
    l.scenery = Scenery::Countryside;
    l.asphalt = engine::Color(0.22f, 0.22f, 0.24f, 1);
    l.ground = engine::Color(0.32f, 0.55f, 0.22f, 1);
    l.sunEuler = {50, 30, 0};
    l.sun = engine::Color(1, 0.97f, 0.9f, 1);
    l.sunIntensity = 1.1f;
    return l;
}

DrivingLayout Play1Layout() {
    DrivingLayout l;
    l.sceneName = "Play1";
    l.title = "CITY";
    l.buildIndex = 2;
    l.lanes = {-6, -2, 2, 6};
    l.roadHalfWidth = 8.5f;
    l.wallX = 9.0f;
    l.segmentLength = 50;
    // Seven segments of 50 make a 350 ring, against 360 on the first map; the start point becomes
    // x 2, z 30.
    l.segmentCount = 7;
    l.startLane = 2;
    l.scenery = Scenery::City;
    l.asphalt = engine::Color(0.17f, 0.17f, 0.19f, 1);
    l.ground = engine::Color(0.42f, 0.41f, 0.4f, 1);
    l.sunEuler = {18, -60, 0};
    l.sun = engine::Color(1, 0.75f, 0.5f, 1);
    l.sunIntensity = 0.95f;
    return l;
}

DrivingLayout LayoutOfMap(int id) {
    return id == 1 ? Play1Layout() : Play0Layout();
}

}  // namespace content::scenes
