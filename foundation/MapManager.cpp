#include "foundation/MapManager.h"

MapManager::MapManager() {
    Instance = this;
    mapList.reserve(MapCount);
    for (int id = 0; id < MapCount; ++id) {
        mapList.emplace_back(id);
        // Both maps come free; the unlock path of the map screen never has to charge.
        mapList.back().SetLocked(false);
    }
    currentMap = &mapList.front();
}

MapManager::~MapManager() {
    if (Instance == this) Instance = nullptr;
}

void MapManager::ResetInstance() {
    delete Instance;
}
