/*
 * Declares the command line with CLI11, parses it into Options and turns each outcome into an exit
 * code or "carry on". Options are bound by reference, so a field keeps its default when its option
 * is not given. The validators look at the raw text and return an empty string to accept it or a
 * message to refuse it. A refusal comes back as an exception, which is printed as a single line on
 * the error stream.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "app/ExitCodes.h"

namespace app {

namespace {

constexpr const char* kExitCodesHelp =
    "Exit codes: 0 done (also after SIGTERM or SIGINT), 1 another failure (the log says\n"
    "which), 2 usage error, 3 no display, 4 another copy of the game is running with the\n"
    "same data folder.";

// Whole numbers from lo to hi, written in plain digits: no sign, no exponent,
// no fraction, so that -1 or 1e23 never turn into some other number.
CLI::Validator WholeNumber(std::uint64_t lo, std::uint64_t hi) {
    std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            std::uint64_t v = 0;
            const char* end = text.data() + text.size();
            // Parsing into an unsigned type refuses a minus sign, and a number too large for 64
            // bits sets ec. The p != end test catches leftovers: "1e23" stops after the 1, with
            // "e23" unread, and is refused instead of being taken as 1.
            auto [p, ec] = std::from_chars(text.data(), end, v);
            if (text.empty() || ec != std::errc() || p != end || v < lo || v > hi)
                return "'" + text + "' is not " + range;
            return {};
        },
        "UINT");
}

CLI::Validator Seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            const char* end = text.data() + text.size();
            // Fractions and exponents are fine here, so "1.5" and "1e3" pass. from_chars also
            // reads "inf" and "nan" as valid doubles, which is why isfinite is tested as well.
            auto [p, ec] = std::from_chars(text.data(), end, v);
            if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v) || v < 0)
                return "'" + text + "' is not a number of seconds, 0 or more";
            return {};
        },
        "SECONDS");
}

const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
    "DIR");

// Keeps an error message on one line: "a\nb\n" becomes "a b", with the trailing blank dropped.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& o, std::ostream& out,
                                std::ostream& err) {
    CLI::App cli{"carrun: an arcade traffic-driving game"};
    cli.footer(kExitCodesHelp);
    cli.set_version_flag("--version", std::string("carrun ") + CARRUN_VERSION);
    auto* headless = cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--scene", o.scene, "Scene to start in (Garage, Play0, Play1)");
    cli.add_option("--mode", o.mode, "Game mode of the run")
        ->check(CLI::IsMember({"one", "two", "timer", "free"}));
    // The default of -1 lies outside the accepted range, so it can only mean that no map was
    // given.
    cli.add_option("--map", o.map, "Map of the run")->check(WholeNumber(0, 1));
    cli.add_flag("--autopilot", o.autopilot, "Let the built-in driver work the controls");
    cli.add_option("--seconds", o.seconds,
                   "Stop after this many seconds of game time; 0 means no limit (with "
                   "--headless --continue-on-crash such a run never ends)")
        ->check(Seconds());
    cli.add_option("--seed", o.seed, "Seed of the random generator")
        ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--data-dir", o.dataDir, "Where the profile and settings are kept")
        ->check(NotEmpty);
    cli.add_flag("--continue-on-crash", o.continueOnCrash,
                 "A crashed run goes on as after a watched rewarded video");
    cli.add_option("--summary", o.summary, "Print a summary of the run at exit")
        ->check(CLI::IsMember({"json"}));
    cli.add_option("--screenshot", o.screenshot, "Save frame N (see --frames) as PNG and quit")
        ->excludes(headless);
    // The upper bound is that of the int field, so an accepted number fits it. Starting at 1
    // leaves 0 free to mean "not given".
    cli.add_option("--frames", o.frames, "Frame to save with --screenshot")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    cli.add_option("--promo-url", o.promoUrl, "Base address of the cross-promotion service")
        ->check(CLI::Validator(
            [](std::string& u) {
                return u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0
                           ? std::string()
                           : std::string("not an http or https address: ") + u;
            },
            "URL"));
    // Help and version requests also arrive as exceptions, and their types derive from CLI::Error.
    // Their handlers must therefore come first, or --help would be reported as a usage error with
    // code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e, out, err);
    } catch (const CLI::Error& e) {
        err << "carrun: " << OneLine(e.what()) << " (see carrun --help)\n";
        return kExitUsage;
    }
    // Frame 60 is the default only when a screenshot is asked for; without one, frames stays 0.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 60;
    return std::nullopt;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    return ParseOptions(argc, argv, o, std::cout, std::cerr);
}

// Matches the wording ParseOptions uses, so errors found before and after parsing look alike.
int UsageError(const std::string& message) {
    std::cerr << "carrun: " << OneLine(message) << " (see carrun --help)\n";
    return kExitUsage;
}

}  // namespace app
