#pragma once
#include <string>

#include "app/DataPaths.h"
#include "app/ExitCodes.h"
#include "app/Options.h"
#include "app/RunDirector.h"

namespace engine {
class Engine;
}

namespace app {

/// Plays the game in a window until it is closed (or --seconds or the
/// --screenshot frame is reached). Returns the program's exit code.
int RunDesktop(engine::Engine& engine, const Options& options, const DataPaths& paths,
               RunDirector& director, const std::string& scene);

}  // namespace app
