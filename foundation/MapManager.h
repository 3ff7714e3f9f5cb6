#pragma once
#include <vector>

#include "foundation/Map.h"

/// Owns the two maps for the whole process and the selected one, which stays
/// selected (with its chosen mode) across runs and scene loads.
class MapManager {
public:
    /// Number of driving maps (scenes Play0 and Play1).
    static constexpr int MapCount = 2;

    /// The live manager; set by the constructor, never cleared by the game.
    static inline MapManager* Instance = nullptr;

    /// Creates maps 0 and 1, both unlocked from the first start on, and
    /// selects map 0.
    MapManager();
    ~MapManager();
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    std::vector<Map> mapList;
    Map* currentMap = nullptr;

    /// Frees the live manager so a test can start from a fresh process state.
    static void ResetInstance();
};
