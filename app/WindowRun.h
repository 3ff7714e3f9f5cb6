#pragma once
#include <string>

#include "app/DataPaths.h"
#include "app/Options.h"
#include "app/RunDirector.h"

namespace engine {
class Engine;
}

namespace app {

/// The window module's entry point: plays the game in a window, as
/// RunDesktop describes. The program finds it by kWindowRunEntry.
using WindowRunEntry = int(engine::Engine& engine, const Options& options, const DataPaths& paths,
                           RunDirector& director, const std::string& scene);
constexpr const char* kWindowRunEntry = "carrun_run_window";

}  // namespace app
