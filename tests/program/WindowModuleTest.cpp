// What the program loads: the window module only when it opens a window,
// libcurl only at a web request, and a clear word when the module is missing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RunCommand.h"

namespace {

namespace fs = std::filesystem;

using Outcome = programtest::CommandOutcome;

// stdout and stderr together.
Outcome Shell(const std::string& command) {
    return programtest::RunCommand(command + " 2>&1");
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowModule : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "carrun-module-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    // No display of any kind, whatever the machine running the tests has.
    static std::string NoDisplay(const std::string& bin, const std::string& more = "") {
        return "env -u DISPLAY -u WAYLAND_DISPLAY " + more + " '" + bin + "'";
    }
    fs::path dir_;
};

}  // namespace

TEST_F(WindowModule, AHeadlessRunLoadsNeitherTheWindowNorTheWebLibraries) {
    // The dynamic loader names every file it opens (a sanitizer run's
    // preloaded X and GL libraries are left out: they are not the game's).
    Outcome r = Shell(NoDisplay(CARRUN_BIN, "-u LD_PRELOAD LD_DEBUG=files") +
                      " --headless --scene Play0 --mode one --seconds 0.5 --data-dir '" +
                      (dir_ / "data").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("file=libc.so.6"), std::string::npos) << "no loader trace:\n"
                                                                  << r.output;
    for (const char* lib : {"carrun-desktop.so", "libSDL2", "libGL", "libopenal", "libcurl"})
        EXPECT_EQ(r.output.find(lib), std::string::npos) << lib << " was loaded";
}

#if CARRUN_HAVE_DESKTOP
TEST_F(WindowModule, WithoutADisplayTheModuleLoadsAndTheProgramSaysThereIsNoDisplay) {
    Outcome r =
        Shell(NoDisplay(CARRUN_BIN) + " --seconds 1 --data-dir '" + (dir_ / "data").string() + "'");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("window module"), std::string::npos) << r.output;
    EXPECT_NE(ReadFile(dir_ / "data" / "carrun.log").find("window module: "), std::string::npos);
}

TEST_F(WindowModule, AProgramWithoutItsModuleSaysSoAndGivesTheNoDisplayCode) {
    // The program alone, away from the lib folder it was built beside.
    const fs::path bin = dir_ / "bin" / "carrun";
    fs::create_directories(bin.parent_path());
    fs::copy_file(CARRUN_BIN, bin);
    fs::permissions(bin, fs::perms::owner_all);
    const fs::path expected = dir_ / "lib" / "games" / "carrun" / "carrun-desktop.so";
    Outcome r = Shell(NoDisplay(bin.string()) + " --seconds 1 --data-dir '" +
                      (dir_ / "data").string() + "'");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("cannot load the window module " + expected.string()),
              std::string::npos)
        << r.output;
    EXPECT_NE(ReadFile(dir_ / "data" / "carrun.log").find("cannot load the window module"),
              std::string::npos);
    // Headless, it plays as ever.
    Outcome headless = Shell(NoDisplay(bin.string()) + " --headless --seconds 0.5 --data-dir '" +
                             (dir_ / "data").string() + "'");
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
}
#endif
