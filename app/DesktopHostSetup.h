#pragma once
#include <memory>
#include <string>
#include <utility>

#include "app/DataPaths.h"

namespace platform {
class DesktopHost;
}

namespace app {

/// The desktop host for this game: its data and state folders, its house
/// cards and promoted games, its achievements, and the car and mode of the
/// run for leaderboard entries. Installed by the windowed game only.
std::shared_ptr<platform::DesktopHost> MakeDesktopHost(const DataPaths& paths);

/// The car and mode of a score sent to the leaderboard: those of the run in
/// a driving scene; on the menu, the mode whose best it is and no car.
std::pair<std::string, std::string> RunContext(long long score);

}  // namespace app
