#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"carrun: an arcade traffic-driving game"};
    cli.set_version_flag("--version", std::string("carrun ") + CARRUN_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--scene", o.scene, "Scene to start in (Garage, Play0, Play1)");
    cli.add_option("--mode", o.mode, "Game mode of the run")
        ->check(CLI::IsMember({"one", "two", "timer", "free"}));
    cli.add_option("--map", o.map, "Map of the run")->check(CLI::Range(0, 1));
    cli.add_flag("--autopilot", o.autopilot, "Let the built-in driver work the controls");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.dataDir, "Where the profile and settings are kept");
    cli.add_flag("--continue-on-crash", o.continueOnCrash,
                 "A crashed run goes on as after a watched rewarded video");
    cli.add_option("--summary", o.summary, "Print a summary of the run at exit")
        ->check(CLI::IsMember({"json"}));
    cli.add_option("--screenshot", o.screenshot, "Save frame N (see --frames) as PNG and quit");
    cli.add_option("--frames", o.frames, "Frame to save with --screenshot")
        ->check(CLI::PositiveNumber);
    cli.add_option("--promo-url", o.promoUrl, "Base address of the cross-promotion service")
        ->check(CLI::Validator(
            [](std::string& u) {
                return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0
                           ? std::string()
                           : std::string("not an http or https address: ") + u;
            },
            "URL"));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    return std::nullopt;
}

}  // namespace app
