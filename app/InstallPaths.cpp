/*
 * Works out, from the folder of the running program, where its fonts and its window module lie.
 * Paths are joined and normalised as text; only the font search checks that files exist.
 */
#include "app/InstallPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDejaVuSubdir = "fonts/truetype/dejavu";
}

std::string ProgramDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

std::vector<std::string> FontDirCandidates(const std::string& programDir,
                                           const std::string& datadirFromBin) {
    std::vector<std::string> out;
    if (!programDir.empty() && !datadirFromBin.empty())
        out.push_back(
            (fs::path(programDir) / datadirFromBin / kDejaVuSubdir).lexically_normal().string());
    // A program in /usr/bin with "../share" already gave /usr/share/fonts/truetype/dejavu, so that
    // folder is not added twice. The text comparison relies on the normalising above.
    for (const char* system : {"/usr/local/share", "/usr/share"}) {
        std::string dir = (fs::path(system) / kDejaVuSubdir).string();
        if (std::find(out.begin(), out.end(), dir) == out.end()) out.push_back(dir);
    }
    return out;
}

std::string FindFontDir(const std::vector<std::string>& candidates) {
    std::error_code ec;
    // Both files must be in the same folder. With ec, a failed lookup counts as not found instead
    // of throwing.
    for (const std::string& dir : candidates)
        if (fs::is_regular_file(fs::path(dir) / "DejaVuSans.ttf", ec) &&
            fs::is_regular_file(fs::path(dir) / "DejaVuSans-Bold.ttf", ec))
            return dir;
    return candidates.empty() ? std::string() : candidates.back();
}

std::string DesktopModulePath(const std::string& programDir, const std::string& libdirFromBin) {
    if (programDir.empty()) return {};
    return (fs::path(programDir) / libdirFromBin / "games" / "carrun" / kDesktopModuleName)
        .lexically_normal()
        .string();
}

}  // namespace app
