#pragma once
#include <cstdint>

/// How a traffic car behaves on its current trip.
enum class AIType : std::int32_t {
    /// Keeps its lane.
    Vertical = 0,
    /// Drifts into another lane from time to time.
    Chanage = 1,
};
