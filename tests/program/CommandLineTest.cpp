// Whole-program tests: run the carrun binary headless through its command
// line and read the JSON summary it prints.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "RunCommand.h"

namespace {

// The outcome of one program run. The exit code starts at -1 so that an unfilled result cannot
// pass for success, and summary holds a discarded value when the output was not valid JSON.
struct Result {
    int exitCode = -1;
    std::string out;
    nlohmann::json summary;
};

// mkdtemp replaces the trailing X characters inside pattern itself, so the same string then holds
// the real path. An empty string means the directory could not be made.
std::string TempDataDir() {
    std::string pattern = ::testing::TempDir() + "carrun-cli-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

Result RunCarrun(const std::string& args) {
    Result r;
    // Standard error is dropped so that log lines cannot mix with the summary on standard output.
    const programtest::CommandOutcome run =
        programtest::RunCommand(std::string(CARRUN_BIN) + " " + args + " 2>/dev/null");
    r.exitCode = run.exitCode;
    r.out = run.output;
    // The summary is taken from the last line that opens with a brace, so text printed earlier is
    // skipped. For an output of "log", a newline and then the JSON, the match is at 3 and parsing
    // starts at 4. Without a match the whole output is parsed.
    auto brace = r.out.rfind("\n{");
    std::string line = r.out.substr(brace == std::string::npos ? 0 : brace + 1);
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing. Runs such
    // as --help, which print no summary, therefore still return their exit code and text.
    r.summary = nlohmann::json::parse(line, nullptr, false);
    return r;
}

// Gives each test a new data directory and deletes it afterwards, so a profile saved by one test
// never reaches another. Runs made through RunHere within one test do share it.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { dir_ = TempDataDir(); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Result RunHere(const std::string& args) { return RunCarrun(args + " --data-dir " + dir_); }
    std::string dir_;
};

}  // namespace

TEST_F(CommandLine, HelpAndVersion) {
    EXPECT_EQ(RunCarrun("--version").exitCode, 0);
    Result help = RunCarrun("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--autopilot"), std::string::npos);
    EXPECT_NE(help.out.find("0 means no limit"), std::string::npos) << help.out;
    // An unknown mode must be refused with a failing exit code.
    EXPECT_NE(RunCarrun("--mode sideways --headless").exitCode, 0);
}

TEST_F(CommandLine, SameSeedGivesTheSameSummary) {
    const std::string args =
        "--headless --scene Play0 --mode two --autopilot --seconds 30 --seed 7 --summary json";
    // The two runs use separate subdirectories; with a shared one the second would start from the
    // profile the first had saved, and the summaries could differ for that reason alone.
    Result a = RunCarrun(args + " --data-dir " + dir_ + "/a");
    Result b = RunCarrun(args + " --data-dir " + dir_ + "/b");
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_FALSE(a.summary.is_discarded()) << a.out;
    EXPECT_EQ(a.summary, b.summary);
}

// One mode to run, its time limit in seconds, and the values of ended_by that are acceptable for
// it.
struct ModeCase {
    const char* mode;
    double seconds;
    std::vector<std::string> endings;
};

// Takes its data directory handling from CommandLine and adds the mode as a parameter, so each
// TEST_P below runs once for every ModeCase.
class AutopilotModes : public CommandLine, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AutopilotModes, RunEndsTheWayItsModeEnds) {
    const ModeCase& c = GetParam();
    Result r = RunHere(std::string("--headless --scene Play0 --autopilot --summary json --seed 3") +
                       " --mode " + c.mode + " --seconds " + std::to_string(c.seconds));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_FALSE(r.summary.is_discarded()) << r.out;
    const auto& s = r.summary;
    EXPECT_EQ(s["mode"], c.mode);
    EXPECT_GT(s["distance_km"].get<double>(), 0.0);
    std::string ended = s["ended_by"];
    // Which ending comes first depends on the drive, so any listed one is accepted; the
    // conditional checks below then test what that particular ending implies.
    EXPECT_NE(std::find(c.endings.begin(), c.endings.end(), ended), c.endings.end()) << s.dump();
    if (ended == "crash") EXPECT_EQ(s["crashes"].get<int>(), 1) << s.dump();
    // Game time may fall up to 4 seconds short of the limit: with 120 asked for, at least 116 must
    // have been played.
    if (ended == "limit") EXPECT_GE(s["game_seconds"].get<double>(), c.seconds - 4.0);
    // The clock's minute after the countdown, and more for each time pickup collected.
    if (ended == "time") EXPECT_GE(s["game_seconds"].get<double>(), 62.5) << s.dump();
}

TEST_P(AutopilotModes, DriverPassesTrafficAndMakesProgress) {
    // Crashes are continued here, so the driver gets a whole minute of road.
    const ModeCase& c = GetParam();
    Result r = RunHere(std::string("--headless --scene Play0 --autopilot --continue-on-crash") +
                       " --summary json --seed 5 --seconds 60 --mode " + c.mode);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto& s = r.summary;
    // Half a kilometre in 60 seconds is an average of 30 km/h, a low bar that a car stuck for most
    // of the run would still miss.
    EXPECT_GT(s["distance_km"].get<double>(), 0.5) << s.dump();
    EXPECT_GT(s["near_passes"].get<int>(), 0) << s.dump();
    EXPECT_GT(s["high_speed_s"].get<double>(), 0.0) << s.dump();
}

// The timer mode gets 400 seconds so that its own clock can run out before the limit does. The
// free mode lists only the limit, so a crash ending there fails the test. The last argument names
// each case after its mode, which works because test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AllModes, AutopilotModes,
                         ::testing::Values(ModeCase{"one", 120, {"crash", "limit"}},
                                           ModeCase{"two", 120, {"crash", "limit"}},
                                           ModeCase{"timer", 400, {"time", "crash"}},
                                           ModeCase{"free", 90, {"limit"}}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(CommandLine, TheAdTestBenchIsAScene) {
    Result r = RunHere("--headless --scene AdsTest --seconds 1 --summary json");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.summary["scene"], "AdsTest");
}

TEST_F(CommandLine, ContinuedCrashesKeepTheRunGoing) {
    Result r = RunHere(
        "--headless --scene Play0 --mode two --autopilot --continue-on-crash --seconds 120 "
        "--seed 11 --summary json");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The run has to reach its limit although it crashed on the way, which the last check of this
    // test confirms.
    EXPECT_EQ(r.summary["ended_by"], "limit") << r.summary.dump();
    // Each ending pays only what the run earned since the one before, and the
    // limit pays the rest: the profile (1000 coins when new) gains exactly the
    // run's coins.
    const int gained = r.summary["profile_coins"].get<int>() - 1000;
    // The starting 1000 holds because the data directory is new. Paying the full total again at
    // each crash would make the gain larger than the run's coins, and skipping the final payment
    // would make it smaller.
    EXPECT_EQ(gained, r.summary["coins"].get<int>()) << r.summary.dump();
    EXPECT_GT(r.summary["crashes"].get<int>(), 0) << "the seed crashes, or this shows nothing";
}

TEST_F(CommandLine, TheDriversCrashLogSaysWhatTheCarHit) {
    // The log goes to standard error; the summary, unread here, to nowhere.
    const std::string cmd = std::string("CARRUN_DRIVER_LOG=1 ") + CARRUN_BIN +
                            " --headless --scene Play0 --mode two --autopilot --continue-on-crash"
                            " --seconds 120 --seed 11 --data-dir " +
                            dir_ + " 2>&1 >/dev/null";
    // Does not go through RunCarrun, which throws standard error away. The order of the
    // redirections matters: standard error is first pointed at the captured output, and only then
    // is standard output sent to nowhere; the other way round, both would be lost.
    const programtest::CommandOutcome run = programtest::RunCommand(cmd);
    ASSERT_NE(run.exitCode, -1) << "the program could not be run to its end";
    const std::string& log = run.output;
    // The same run as ContinuedCrashesKeepTheRunGoing, which crashes.
    EXPECT_NE(log.find("driver: crash at"), std::string::npos) << log.substr(0, 2000);
    EXPECT_NE(log.find("driver: hit "), std::string::npos) << log.substr(0, 2000);
    // Looks for the indented detail lines as well as the two headline messages.
    EXPECT_NE(log.find("  last "), std::string::npos);
}

// Both runs share one data directory, so the second process has to load what the first one saved.
// It lasts half a second and has no autopilot, leaving the balance unchanged for the comparison.
TEST_F(CommandLine, CoinsOfARunAreInTheNextProcessProfile) {
    Result first = RunHere(
        "--headless --scene Play0 --mode one --autopilot --seconds 120 "
        "--seed 5 --summary json");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    int coins = first.summary["profile_coins"];
    Result second = RunHere("--headless --scene Play0 --mode one --seconds 0.5 --summary json");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(second.summary["profile_coins"].get<int>(), coins);
    if (first.summary["ended_by"] == "crash") EXPECT_GT(coins, 0);
}

// Starts in the menu scene, and the summary must name Play1, so the autopilot has to make its way
// through the menus and pick the map and mode given on the command line.
TEST_F(CommandLine, DriverPlaysThroughTheMenusToTheRunAskedFor) {
    Result r = RunHere(
        "--headless --scene Garage --autopilot --map 1 --mode timer --seconds 100 "
        "--seed 2 --summary json");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.summary["scene"], "Play1") << r.summary.dump();
    EXPECT_EQ(r.summary["mode"], "timer");
    EXPECT_GT(r.summary["distance_km"].get<double>(), 0.0);
}

// Without --scene the program must begin in Garage.
TEST_F(CommandLine, APlainStartOpensTheMenuScene) {
    Result r = RunHere("--headless --seconds 1 --summary json");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.summary["scene"], "Garage");
}
