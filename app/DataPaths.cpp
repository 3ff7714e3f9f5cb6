#include "app/DataPaths.h"

#include <cstdlib>

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"

namespace app {

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}
}  // namespace

DataPaths ResolveDataPaths(const std::string& commandLineDir) {
    std::string single = !commandLineDir.empty() ? commandLineDir : Env("CARRUN_DATA_DIR");
    if (!single.empty()) return {single, single, single + "/cache"};
    std::string home = Env("HOME");
    if (home.empty()) home = ".";
    std::string data = Env("XDG_DATA_HOME");
    std::string state = Env("XDG_STATE_HOME");
    std::string cache = Env("XDG_CACHE_HOME");
    // Relative XDG paths are to be ignored, as the XDG base directory rules say.
    if (data.empty() || data[0] != '/') data = home + "/.local/share";
    if (state.empty() || state[0] != '/') state = home + "/.local/state";
    if (cache.empty() || cache[0] != '/') cache = home + "/.cache";
    return {data + "/carrun", state + "/carrun", cache + "/carrun"};
}

bool EnsureDirectory(const std::string& path) {
    // Only the folders made here get the private mode; a folder the player
    // points us at (even /tmp) keeps its own.
    engine::AtomicFile::Result made = engine::AtomicFile::EnsureDirectory(path);
    if (!made) engine::Debug::LogError("{}", made.error);
    return static_cast<bool>(made);
}

}  // namespace app
