#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/InstallPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallPaths, FontsBesideTheProgramsPrefixComeBeforeTheSystemOnes) {
    auto c = app::FontDirCandidates("/opt/carrun/bin", "../share");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], "/opt/carrun/share/fonts/truetype/dejavu");
    EXPECT_EQ(c[1], "/usr/local/share/fonts/truetype/dejavu");
    EXPECT_EQ(c[2], "/usr/share/fonts/truetype/dejavu");
    // Installed under /usr the prefix's folder is the system's: named once.
    EXPECT_EQ(app::FontDirCandidates("/usr/bin", "../share").size(), 2u);
    // Where the program's folder is unknown only the system is asked.
    EXPECT_EQ(app::FontDirCandidates("", "../share").front(), c[1]);
}

TEST(InstallPaths, TheWindowModuleIsInTheGamesFolderOfTheLibFolder) {
    EXPECT_EQ(app::DesktopModulePath("/opt/carrun/bin", "../lib"),
              "/opt/carrun/lib/games/carrun/carrun-desktop.so");
    // The Debian package keeps the program in /usr/games and the module in /usr/lib.
    EXPECT_EQ(app::DesktopModulePath("/usr/games", "../lib"),
              "/usr/lib/games/carrun/carrun-desktop.so");
    EXPECT_EQ(app::DesktopModulePath("/usr/bin", "../lib/x86_64-linux-gnu"),
              "/usr/lib/x86_64-linux-gnu/games/carrun/carrun-desktop.so");
    EXPECT_EQ(app::DesktopModulePath("", "../lib"), "");
}

TEST(InstallPaths, TheFirstFolderHoldingBothFontsIsTaken) {
    fs::path root = fs::temp_directory_path() / ("carrun-fonts-" + std::to_string(::getpid()));
    fs::create_directories(root / "half");
    fs::create_directories(root / "both");
    std::ofstream(root / "half" / "DejaVuSans.ttf") << "x";
    std::ofstream(root / "both" / "DejaVuSans.ttf") << "x";
    std::ofstream(root / "both" / "DejaVuSans-Bold.ttf") << "x";
    std::string missing = (root / "missing").string();
    std::string half = (root / "half").string(), both = (root / "both").string();
    EXPECT_EQ(app::FindFontDir({missing, half, both}), both);
    // None has them: the last, so the window's message names the system folder.
    EXPECT_EQ(app::FindFontDir({missing, half}), half);
    EXPECT_EQ(app::ProgramDir().empty(), false);
    fs::remove_all(root);
}

}  // namespace
