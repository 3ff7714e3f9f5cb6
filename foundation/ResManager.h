#pragma once
#include <string>
#include <unordered_map>

#include "engine/resources/Asset.h"

/// The process-wide resource cache: each resource path is loaded once, and
/// a path that names nothing is remembered as empty so it is not looked up again.
class ResManager {
public:
    /// What the cache holds for one path.
    struct ResourceEntry {
        /// Empty when the path names nothing.
        engine::Asset asset;
        std::string path;
    };

    /// The live cache; set by the constructor, never cleared by the game.
    static inline ResManager* Instance = nullptr;

    ResManager();
    ~ResManager();
    ResManager(const ResManager&) = delete;
    ResManager& operator=(const ResManager&) = delete;

    std::unordered_map<std::string, ResourceEntry> loadedResources;

    /// The asset under path, loaded from the resources on the first request;
    /// nothing (and no entry) for an empty path. Callers check the kind before use.
    engine::Asset LoadResource(const std::string& path);

    /// Frees the live cache so a test can start from a fresh process state.
    static void ResetInstance();
};
