// The windowed game, built as the window module (carrun-desktop.so): the
// program loads it only when it opens a window, so a headless run never loads
// SDL, OpenGL or OpenAL.
#include "app/WindowRun.h"

#include <cstdio>
#include <type_traits>

#include "app/ExitCodes.h"
#include "app/InstallPaths.h"
#include "app/QuitSignals.h"
#include "app/StorageNoticeShower.h"
#include "app/WindowMemory.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

#include "app/DesktopHostSetup.h"
#include "engine/host/Host.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/host/DesktopHost.h"
#include "screens/controls/ControlKeys.h"
#include "screens/popups/QuitQuestion.h"

namespace app {

namespace {

int RunWindow(engine::Engine& eng, const Options& opt, const DataPaths& paths,
              RunDirector& director, const std::string& scene) {
    platform::DesktopConfig cfg;
    cfg.screenshotDir = paths.dataDir + "/screenshots";
    // The launcher's name (com.tarnvale.carrun.desktop), so the shell shows its icon.
    cfg.appId = "com.tarnvale.carrun";
    cfg.screenshotPath = opt.screenshot;
    cfg.screenshotFrame = opt.frames > 0 ? opt.frames : 1;
    cfg.fontDir = FindFontDir(FontDirCandidates(ProgramDir(), CARRUN_DATADIR_FROM_BIN));
    // A screenshot run keeps the default window, so its picture is the same everywhere.
    const bool rememberPlace = opt.screenshot.empty();
    if (rememberPlace) RecallWindowPlace(cfg);
    // The keyboard and the controller work the on-screen controls as a finger
    // would; the window feeds them from the moment it opens until it closes.
    ControlKeys controls;
    controls.BindGameControls();
    platform::DesktopBackend desktop;
    std::string why;
    if (!desktop.Open(cfg, why)) {
        std::fprintf(stderr, "carrun: %s\n", why.c_str());
        return kExitNoDisplay;
    }
    eng.input().SetKeyRouter(&controls);
    // The windowed game runs with a host: house ads, reward breaks, the local
    // leaderboard and the rest (headless runs and tests have none).
    engine::Host::Install(MakeDesktopHost(paths));
    // Closing the window on the menu scene asks first, with the quit
    // question; asked again while the question is up, or during a run, it quits.
    desktop.SetQuitHandler([&eng] {
        if (!AskBeforeQuit()) eng.Quit();
    });
    director.Start(eng, scene);
    bool ok = desktop.Run(eng, [&] {
        // A run that ends stays on its game-over screen; only the time limit
        // (or closing the window) ends the program.
        director.Finished();
        StorageNoticeShower::Update();
        // SIGTERM and SIGINT end the game from any screen, without the quit question.
        if (QuitSignals::Received()) return false;
        return !(opt.seconds > 0 && engine::Time::time() >= opt.seconds);
    });
    if (!ok) std::fprintf(stderr, "carrun: %s\n", desktop.error().c_str());
    engine::Host::Install(nullptr);
    desktop.Close();
    eng.input().SetKeyRouter(nullptr);
    if (rememberPlace) RememberWindowPlace(desktop.windowPlace());
    return ok ? 0 : 1;
}
}  // namespace

}  // namespace app

extern "C" int carrun_run_window(engine::Engine& eng, const app::Options& opt,
                                 const app::DataPaths& paths, app::RunDirector& director,
                                 const std::string& scene) {
    return app::RunWindow(eng, opt, paths, director, scene);
}
static_assert(std::is_same_v<decltype(carrun_run_window), app::WindowRunEntry>);
