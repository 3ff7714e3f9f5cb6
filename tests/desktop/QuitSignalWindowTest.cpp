// The windowed game ends on SIGTERM and SIGINT as it ends on quitting: saved,
// with exit code 0, whatever screen is up (the menu would otherwise ask first).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "TestDisplay.h"

namespace {

namespace fs = std::filesystem;

int WaitExit(pid_t pid, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -2;
}

TEST(QuitSignalWindowTest, SignalsEndTheWindowedGameOnTheMenuWithCodeZero) {
    std::string why;
    if (!desktoptest::TestDisplay::Ensure(why)) GTEST_SKIP() << why;
    setenv("ALSOFT_DRIVERS", "null", 0);
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        std::string dir = ::testing::TempDir() + "carrun-quit-XXXXXX";
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            execl(CARRUN_BIN, CARRUN_BIN, "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The menu is up once the settings have been stored; give it a few frames more.
        for (int i = 0; i < 1000 && !fs::exists(dir + "/filestore.json"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(pid, sig);
        EXPECT_EQ(WaitExit(pid, std::chrono::seconds(20)), 0);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

}  // namespace
