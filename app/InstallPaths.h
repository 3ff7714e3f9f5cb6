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

}  // namespace app
