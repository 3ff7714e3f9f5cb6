#include "app/DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Debug.h"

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
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        engine::Debug::LogError("cannot create folder {}: {}", path, ec.message());
        return false;
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    return true;
}

}  // namespace app
