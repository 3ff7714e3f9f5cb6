// The program as the system sees it: exit codes, what is made on disk, the
// data folder's lock and the quit signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A running carrun with its output going to files.
class Child {
public:
    // The arguments come by value, so the strings behind argv stay alive up to execv. In the
    // forked process both outputs are redirected before the program starts, and O_TRUNC empties
    // what an earlier child left. Children of one test share outDir, so read one's output before
    // starting the next.
    explicit Child(std::vector<std::string> args, const std::string& outDir) : outDir_(outDir) {
        args.insert(args.begin(), CARRUN_BIN);
        pid_ = fork();
        if (pid_ == 0) {
            int out = ::open((outDir + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = ::open((outDir + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            // execv finds the end of the list by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stdio buffers
            // copied from the test process, and Wait then gives 127, a code no test here expects.
            _exit(127);
        }
    }
    // A test that stops early at an ASSERT leaves no process behind. Once Wait has reaped the
    // child, done_ keeps this from signalling a process number the system may have given to
    // another process.
    ~Child() {
        if (pid_ > 0 && !done_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    /// The exit code, or -1 when it was killed or did not end within the time.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            // With WNOHANG the call returns 0 while the child still runs, so the loop can watch
            // the clock between looks.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                done_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Out of time: done_ stays false, so the destructor still kills and reaps the child.
        return -1;
    }
    void Signal(int sig) { kill(pid_, sig); }
    std::string Out() const { return ReadFile(outDir_ + "/stdout"); }
    std::string Err() const { return ReadFile(outDir_ + "/stderr"); }

private:
    std::string outDir_;
    // A failed fork leaves -1 here as well. The destructor tests for a positive number because
    // kill with -1 would signal every process the user may signal.
    pid_t pid_ = -1;
    bool done_ = false;
};

class ProcessRules : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "carrun-proc-XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so pattern is the real folder
        // afterwards. The data folder below it is only named, not made, so the tests can see
        // whether the program makes it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        data_ = root_ + "/data";
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full rights again so that the removal can enter the folder. With ec set,
        // a failure in either call does not throw out of TearDown.
        fs::permissions(root_, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    // Returns a prvalue, so the Child is built directly in the caller's variable. A temporary copy
    // would kill the process in its destructor.
    Child Start(std::vector<std::string> args) { return Child(std::move(args), root_); }
    std::string root_;
    std::string data_;
};

// One refused command line and a piece of text its error message must contain.
struct UsageCase {
    std::vector<std::string> args;
    const char* says;
};

TEST_F(ProcessRules, UsageErrorsExitWithTwoInOneLineAndMakeNothing) {
    // The seeds are tried around the unsigned 64-bit range: 18446744073709551616 is one more than
    // the largest value, and the message has to name that largest value.
    const std::vector<UsageCase> cases = {
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seed", "-1"}, "18446744073709551615"},
        {{"--seed", "1e23"}, "18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "18446744073709551615"},
        {{"--screenshot", "shot.png"}, "--screenshot"},
        {{"--map", "2"}, "from 0 to 1"},
        {{"--frames", "0", "--screenshot", "x.png"}, "from 1 to 2147483647"},
        {{"--mode", "sideways"}, "--mode"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--scene", "Nowhere"}, "Nowhere"},
    };
    for (const UsageCase& c : cases) {
        std::vector<std::string> args = c.args;
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        // The common options go last, so args[0] and args[1] in the trace are still the ones under
        // test.
        args.insert(args.end(), {"--headless", "--data-dir", data_});
        Child p = Start(args);
        EXPECT_EQ(p.Wait(), 2);
        std::string err = p.Err();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("--help"), std::string::npos) << err;
        EXPECT_LT(err.size(), 200u) << err;
        // All cases share one data_ path, so a folder made by any of them would also fail the
        // cases after it.
        EXPECT_FALSE(fs::exists(data_));
    }
    // An empty folder name is a usage error too, not a wish for some default.
    Child empty = Start({"--headless", "--data-dir", ""});
    EXPECT_EQ(empty.Wait(), 2);
    EXPECT_NE(empty.Err().find("--data-dir"), std::string::npos);
}

TEST_F(ProcessRules, TheWidestSeedIsAcceptedAndHelpListsTheExitCodes) {
    // This is 2^64 - 1. A signed 64-bit number cannot hold it and a double would round it to 2^64,
    // so the exact comparison below shows that no digit was lost on the way.
    Child p = Start({"--headless", "--scene", "Play0", "--autopilot", "--seconds", "1", "--seed",
                     "18446744073709551615", "--summary", "json", "--data-dir", data_});
    ASSERT_EQ(p.Wait(), 0) << p.Err();
    // parse throws on anything besides one JSON value, so stdout must carry the summary alone.
    auto summary = nlohmann::json::parse(p.Out());
    EXPECT_EQ(summary["seed"].get<std::uint64_t>(), 18446744073709551615ull);

    Child help = Start({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    for (const char* code : {"0 done", "2 usage", "3 no display", "4 another copy"})
        EXPECT_NE(help.Out().find(code), std::string::npos) << code;
}

TEST_F(ProcessRules, ASecondCopyOnTheSameDataFolderSaysSoAndExitsWithFour) {
    // Started without --seconds, as this copy has to hold the folder until the signal below ends
    // it.
    Child first = Start({"--headless", "--data-dir", data_});
    std::string lockPath = data_ + "/carrun.lock";
    // Waits up to 5 seconds (500 times 10 ms) for the store file, the sign that the first copy has
    // got as far as using the folder. Starting the second copy sooner could let it win the lock.
    for (int i = 0; i < 500 && !fs::exists(data_ + "/filestore.json"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Child second = Start(
        {"--headless", "--scene", "Play0", "--autopilot", "--seconds", "1", "--data-dir", data_});
    EXPECT_EQ(second.Wait(), 4);
    // Both copies write to the same stderr file, and the second emptied it when it started. Its
    // single line is therefore counted before the first is told to quit.
    std::string err = second.Err();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("already running"), std::string::npos) << err;
    EXPECT_NE(err.find(data_), std::string::npos) << err;
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);

    // The lock is the flock, not the file: once it is free the folder is usable.
    struct stat st {};
    // The lock file must still be there after the first copy has ended; the third run then starts
    // with it in place.
    ASSERT_EQ(stat(lockPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Child third = Start(
        {"--headless", "--scene", "Play0", "--autopilot", "--seconds", "1", "--data-dir", data_});
    EXPECT_EQ(third.Wait(), 0) << third.Err();
}

TEST_F(ProcessRules, QuitSignalsEndAHeadlessGameCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // A folder of its own: its store file shows the game is up.
        const std::string dir = data_ + std::to_string(sig);
        Child p = Start({"--headless", "--summary", "json", "--data-dir", dir});
        // Waits up to 10 seconds. With a shared folder the SIGINT round would find the file of the
        // SIGTERM round and signal before its own game had started.
        for (int i = 0; i < 1000 && !fs::exists(dir + "/filestore.json"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The store file may appear before the game is fully under way, so it gets a little
        // longer.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        p.Signal(sig);
        EXPECT_EQ(p.Wait(std::chrono::seconds(20)), 0) << p.Err();
        // With exceptions off, bad JSON gives a discarded value, and the ASSERT can then print
        // what the program wrote.
        auto summary = nlohmann::json::parse(p.Out(), nullptr, false);
        ASSERT_FALSE(summary.is_discarded()) << p.Out();
        EXPECT_EQ(summary["ended_by"], "quit");
    }
}

TEST_F(ProcessRules, AnExistingDataFolderKeepsItsModeAndANewOneIsPrivate) {
    fs::create_directories(data_);
    // Set with chmod because the umask would cut bits from a mode given at creation. The leading 1
    // is the sticky bit.
    ASSERT_EQ(chmod(data_.c_str(), 01777), 0);
    // Two levels are missing, so the parent the program has to make on the way is checked as well
    // as the folder itself.
    const std::string fresh = root_ + "/new/deeper";
    for (const std::string& dir : {data_, fresh}) {
        Child p = Start(
            {"--headless", "--scene", "Play0", "--autopilot", "--seconds", "1", "--data-dir", dir});
        EXPECT_EQ(p.Wait(), 0) << p.Err();
    }
    struct stat st {};
    ASSERT_EQ(stat(data_.c_str(), &st), 0);
    // The mask 07777 keeps the sticky bit in the comparison; 0777 would hide its loss.
    EXPECT_EQ(st.st_mode & 07777, 01777u);
    for (const std::string& dir : {root_ + "/new", fresh}) {
        ASSERT_EQ(stat(dir.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << dir;
    }
    ASSERT_EQ(stat((fresh + "/carrun.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
