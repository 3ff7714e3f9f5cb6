/*
 * Serves assets from a map keyed by path and calls the engine's loader only on a miss.
 */
#include "foundation/ResManager.h"

#include "engine/resources/Resources.h"

ResManager::ResManager() {
    Instance = this;
}

ResManager::~ResManager() {
    if (Instance == this) Instance = nullptr;
}

engine::Asset ResManager::LoadResource(const std::string& path) {
    if (path.empty()) return {};
    if (auto it = loadedResources.find(path); it != loadedResources.end()) return it->second.asset;
    ResourceEntry entry{engine::Resources::Load(path), path};
    // Taken before the entry is moved into the map and can no longer be relied on.
    engine::Asset asset = entry.asset;
    loadedResources.emplace(path, std::move(entry));
    return asset;
}

void ResManager::ResetInstance() {
    delete Instance;
}
