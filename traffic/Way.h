#pragma once
#include <cstdint>

/// The four lanes of the road, left to right; the value indexes
/// RoadSetting::roadWay, the lanes' world x positions.
enum class Way : std::int32_t {
    One = 0,
    Two = 1,
    Three = 2,
    Foure = 3,
};
