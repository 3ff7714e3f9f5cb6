#include "app/DesktopRun.h"

#include <cstdio>

#include "app/ExitCodes.h"

#ifdef CARRUN_HAVE_DESKTOP
#include <dlfcn.h>

#include "app/InstallPaths.h"
#include "app/WindowRun.h"
#include "engine/log/Debug.h"
#endif

namespace app {

#ifdef CARRUN_HAVE_DESKTOP
namespace {

// Says why the window cannot open, on stderr and in the log, and gives the
// no-display code, so `make run` still falls back to a headless run.
int ModuleMissing(const std::string& text) {
    std::fprintf(stderr, "carrun: %s\n", text.c_str());
    engine::Debug::Log("{}", text);
    return kExitNoDisplay;
}

int ModuleMissing(const std::string& path, const char* why) {
    return ModuleMissing("cannot load the window module " + path + ": " +
                         (why ? why : "unknown error"));
}

}  // namespace

int RunDesktop(engine::Engine& eng, const Options& opt, const DataPaths& paths,
               RunDirector& director, const std::string& scene) {
    // The window, its renderer and its sound live in a module of their own,
    // in the game's folder under the lib folder: only a run that opens
    // a window pays for loading SDL, OpenGL, OpenAL and what they pull in.
    const std::string path = DesktopModulePath(ProgramDir(), CARRUN_LIBDIR_FROM_BIN);
    if (path.empty())
        return ModuleMissing("cannot find the window module: the program's folder is unknown");
    // Kept loaded to the end: what it made may be destroyed at exit.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return ModuleMissing(path, dlerror());
    void* entry = dlsym(module, kWindowRunEntry);
    if (!entry) return ModuleMissing(path, dlerror());
    engine::Debug::Log("window module: {}", path);
    return reinterpret_cast<WindowRunEntry*>(entry)(eng, opt, paths, director, scene);
}
#else
int RunDesktop(engine::Engine&, const Options&, const DataPaths&, RunDirector&,
               const std::string&) {
    std::fprintf(stderr, "carrun: no display could be opened (built without the window backend)\n");
    return kExitNoDisplay;
}
#endif

}  // namespace app
