#pragma once
#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

/// What tells one driving scene from the other: the lanes, the road ring and the scenery.
namespace content::scenes {

enum class Scenery {
    /// Fields, trees and lamp posts under a midday sun.
    Countryside,
    /// Tower blocks and street lights in a low evening sun.
    City,
};

struct DrivingLayout {
    std::string sceneName;
    /// The map's name on the map selection.
    std::string title;
    int buildIndex = 1;
    /// World x of lanes One to Foure.
    std::array<float, 4> lanes{};
    /// Half the width of the asphalt.
    float roadHalfWidth = 7.5f;
    /// World x of each wall's inner face (mirrored on the left).
    float wallX = 7.9f;
    float segmentLength = 60;
    int segmentCount = 6;
    /// The lane the player starts in.
    int startLane = 2;
    Scenery scenery = Scenery::Countryside;
    engine::Color asphalt;
    engine::Color ground;
    engine::Vec3 sunEuler;
    engine::Color sun;
    float sunIntensity = 1;

    /// Length of the ring: how far a recycled segment jumps.
    float RingLength() const { return segmentLength * static_cast<float>(segmentCount); }
    /// The start point: in the start lane, just past the first segment's marker.
    engine::Vec3 StartPoint() const {
        return {lanes[static_cast<std::size_t>(startLane)], 0, segmentLength / 2 + 5};
    }
};

/// The first map: a four-lane country road.
DrivingLayout Play0Layout();
/// The second map: a wider city avenue.
DrivingLayout Play1Layout();
/// The layout of map id (0 or 1; anything else gives the first map's).
DrivingLayout LayoutOfMap(int id);

}  // namespace content::scenes
