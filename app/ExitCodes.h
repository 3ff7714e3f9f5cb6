#pragma once

namespace app {

/// The program's exit codes, as --help and the README list them.
constexpr int kExitOk = 0;
/// A bad command line: one line on stderr, nothing created on disk.
constexpr int kExitUsage = 2;
/// No display could be opened (`make run` then falls back to a headless run).
constexpr int kExitNoDisplay = 3;
/// Another copy of the game holds the data folder.
constexpr int kExitAlreadyRunning = 4;

}  // namespace app
