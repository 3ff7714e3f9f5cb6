#pragma once
#include <string>
#include <vector>

namespace app {

/// The folder the running program was started from (empty when unknown).
std::string ProgramDir();

/// Folders that may hold the DejaVu fonts, best first: beside the program's
/// own prefix (programDir/datadirFromBin), then the system's font folders. An
/// installed game so finds its fonts wherever its prefix is.
std::vector<std::string> FontDirCandidates(const std::string& programDir,
                                           const std::string& datadirFromBin);

/// The first candidate holding DejaVuSans.ttf and DejaVuSans-Bold.ttf; the
/// last candidate when none does (the window then says which font is missing).
std::string FindFontDir(const std::vector<std::string>& candidates);

/// The window module's file name, in the game's own folder under the lib
/// folder's games folder (as Debian keeps a game's private libraries).
constexpr const char* kDesktopModuleName = "carrun-desktop.so";

/// Where the window module is: programDir/libdirFromBin/games/carrun/carrun-desktop.so
/// (the build tree keeps the same layout beside the program). Empty when the
/// program's folder is unknown.
std::string DesktopModulePath(const std::string& programDir, const std::string& libdirFromBin);

}  // namespace app
