#include "app/DesktopRun.h"

#include <cstdio>

#include "engine/input/Key.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

#ifdef CARRUN_HAVE_DESKTOP
#include "app/DesktopHostSetup.h"
#include "engine/host/Host.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/host/DesktopHost.h"
#include "screens/popups/QuitQuestion.h"
#endif

namespace app {

#ifdef CARRUN_HAVE_DESKTOP
namespace {
// The keyboard works the on-screen controls as a finger would: each key
// holds the first of its widgets that is on screen.
void BindKeys(platform::KeyBindings& k) {
    using engine::Key;
    k.Bind({Key::UpArrow, Key::W}, {"btnThrottleG", "btnThrottleA", "btnThrottleW"});
    k.Bind({Key::DownArrow, Key::S}, {"btnBrakeG", "btnBrakeA", "btnBrakeW"});
    k.Bind({Key::LeftArrow, Key::A}, {"btnSteerLeft"}, -0.1f);
    k.Bind({Key::RightArrow, Key::D}, {"btnSteerRight"}, 0.1f);
    k.Bind({Key::LeftShift, Key::RightShift, Key::Space}, {"btnFull"});
    k.Bind({Key::H}, {"btnHorn"});
    k.Bind({Key::C}, {"btnCamera"});
    // The pause screen's resume button first: the pause button may still be
    // active under the pause panel.
    // On the menu, Escape asks whether to leave the game.
    k.Bind({Key::Escape, Key::P}, {"btnResume", "btnPause", "btnExit"});
}
}  // namespace

int RunDesktop(engine::Engine& eng, const Options& opt, const DataPaths& paths,
               RunDirector& director, const std::string& scene) {
    platform::DesktopConfig cfg;
    cfg.screenshotDir = paths.dataDir + "/screenshots";
    cfg.screenshotPath = opt.screenshot;
    cfg.screenshotFrame = opt.frames > 0 ? opt.frames : 1;
    platform::DesktopBackend desktop;
    std::string why;
    if (!desktop.Open(cfg, why)) {
        std::fprintf(stderr, "carrun: %s\n", why.c_str());
        return kExitNoDisplay;
    }
    BindKeys(desktop.keyBindings());
    // The windowed game runs with a host: house ads, reward breaks, the local
    // leaderboard and the rest (headless runs and tests have none).
    engine::Host::Install(MakeDesktopHost(paths));
    // Closing the window on the menu scene asks first, with the quit
    // question; asked again while the question is up, or during a run, it quits.
    desktop.SetQuitHandler([&eng] {
        if (!AskBeforeQuit()) eng.Quit();
    });
    eng.StartScene(scene);
    if (director.ApplyChoices()) eng.StartScene(scene);
    director.Attach();
    bool ok = desktop.Run(eng, [&] {
        // A run that ends stays on its game-over screen; only the time limit
        // (or closing the window) ends the program.
        director.Finished();
        return !(opt.seconds > 0 && engine::Time::time() >= opt.seconds);
    });
    if (!ok) std::fprintf(stderr, "carrun: %s\n", desktop.error().c_str());
    engine::Host::Install(nullptr);
    desktop.Close();
    return ok ? 0 : 1;
}
#else
int RunDesktop(engine::Engine&, const Options&, const DataPaths&, RunDirector&,
               const std::string&) {
    std::fprintf(stderr, "carrun: no display could be opened (built without the window backend)\n");
    return kExitNoDisplay;
}
#endif

}  // namespace app
