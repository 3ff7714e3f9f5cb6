#pragma once
#include <string>

namespace app {

/// Where the game keeps its files: the profile and settings under the data
/// folder ($XDG_DATA_HOME/carrun, default ~/.local/share/carrun), the log
/// under the state folder ($XDG_STATE_HOME/carrun), the cross-promotion
/// cache under the cache folder ($XDG_CACHE_HOME/carrun). --data-dir or
/// CARRUN_DATA_DIR put them all in one folder (the cache in its "cache"
/// folder), for tests and portable use.
struct DataPaths {
    std::string dataDir;
    std::string stateDir;
    std::string cacheDir;
};

DataPaths ResolveDataPaths(const std::string& commandLineDir);

/// Creates the folder and any missing parents (mode 0700); a folder that
/// exists keeps its mode. False with a log message on failure.
bool EnsureDirectory(const std::string& path);

}  // namespace app
