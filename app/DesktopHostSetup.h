#pragma once
#include <memory>

#include "app/DataPaths.h"

namespace platform {
class DesktopHost;
}

namespace app {

/// The desktop host for this game: its data and state folders, its house
/// cards and promoted games, its achievements, and the car and mode of the
/// run for leaderboard entries. Installed by the windowed game only.
std::shared_ptr<platform::DesktopHost> MakeDesktopHost(const DataPaths& paths);

}  // namespace app
