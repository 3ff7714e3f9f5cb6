#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

/// Everything the command line can ask of carrun.
struct Options {
    bool headless = false;
    std::string scene;  // empty: the game's first scene
    std::string mode;   // one, two, timer, free (empty: keep the profile's choice)
    int map = -1;       // -1: keep the profile's choice
    bool autopilot = false;
    double seconds =
        0;  // game seconds to run; 0: until the run ends (headless) or the window closes
    std::uint64_t seed = 0;
    std::string dataDir;
    bool continueOnCrash = false;
    std::string summary;  // "json" or empty
    std::string screenshot;
    int frames = 0;
    std::string promoUrl;  // the cross-promotion service; empty: CARRUN_PROMO_URL or none
};

/// Parses argv; returns an exit code when the program should stop at once,
/// with its message already printed: 0 after --help or --version, kExitUsage
/// for a bad command line (one line on err, pointing to --help).
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out,
                                std::ostream& out_stream, std::ostream& err_stream);
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

/// One line on stderr for a usage error found after parsing; returns kExitUsage.
int UsageError(const std::string& message);

}  // namespace app
