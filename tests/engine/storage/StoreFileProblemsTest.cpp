// Store files that are there but cannot be used as they are: unreadable ones,
// things that are not files, numbers no type holds, repeated keys, and the temp
// files of a save still under way in another process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "FaultyFileOps.h"
#include "TempDir.h"
#include "engine/log/Debug.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageNotices.h"

namespace engine {
namespace {

using test::TempDir;

// The 5000 coins differ from the default of 1000 the tests pass, so getting 1000 back shows that
// the file was not used.
const std::string kProfile =
    "{\"STR_COINS\": {\"int\": 5000}, \"STR_TYPESCORE0\": {\"int\": 77}}\n";

/// Real file calls, except that reading the store file, or moving it aside, fails.
class RefusingOps : public FileOps {
public:
    // Must be the same text the store passes to the calls, as it is compared as a string.
    std::string path;
    // Each of these three is an errno value to fail with; 0 lets the call through.
    int openErr = 0;
    int fstatErr = 0;
    int readErr = 0;
    bool refuseMoveAside = false;

    int Open(const char* p, int flags, mode_t mode) override {
        // Opens with O_CREAT go through, so writing a new file still works while reading the old
        // one is refused.
        if (openErr && path == p && !(flags & O_CREAT)) return Fail(openErr);
        int fd = FileOps::Open(p, flags, mode);
        // Fstat and Read see only a descriptor, so the one belonging to the store file is
        // remembered here.
        if (fd >= 0 && path == p) storeFd_ = fd;
        return fd;
    }
    int Fstat(int fd, struct stat* st) override {
        if (fstatErr && fd == storeFd_) return Fail(fstatErr);
        return FileOps::Fstat(fd, st);
    }
    ssize_t Read(int fd, void* data, size_t size) override {
        if (readErr && fd == storeFd_) return Fail(readErr);
        return FileOps::Read(fd, data, size);
    }
    int Close(int fd) override {
        // The system reuses descriptor numbers; without this reset, the faults could hit another
        // file opened later.
        if (fd == storeFd_) storeFd_ = -1;
        return FileOps::Close(fd);
    }
    // Link and Rename are both refused, so neither can move the file away. Only the source name is
    // checked, so renaming a temp file onto the path is still allowed.
    int Link(const char* from, const char* to) override {
        if (refuseMoveAside && path == from) return Fail(EACCES);
        return FileOps::Link(from, to);
    }
    int Rename(const char* from, const char* to) override {
        if (refuseMoveAside && path == from) return Fail(EACCES);
        return FileOps::Rename(from, to);
    }

private:
    // Reports failure as the system calls do, with errno set and -1 returned.
    static int Fail(int err) {
        errno = err;
        return -1;
    }
    int storeFd_ = -1;
};

class StoreFileProblems : public ::testing::Test {
protected:
    // Notices are shared by the whole process, so they are cleared on both sides of a test.
    void SetUp() override { StorageNotices::Clear(); }
    void TearDown() override { StorageNotices::Clear(); }
    // Taking a notice removes it, so a second call returns only what has arrived since the first.
    std::vector<std::string> Notices() {
        std::vector<std::string> all;
        while (auto n = StorageNotices::Take())
            all.push_back(*n);
        return all;
    }
    TempDir dir;
};

TEST_F(StoreFileProblems, ParserFailuresOfAnyKindSetTheFileAsideInBothStores) {
    // These are well-formed JSON, but the numbers exceed the largest double, about 1.8e308, so the
    // parser fails on range and not on syntax.
    const std::vector<std::string> texts = {
        "{\"int\": 1e999}",
        "{\"STR_COINS\": {\"int\": 900}, \"STR_TICKETS\": {\"int\": -1e999}}",
        "{\"C.active3\": {\"float\": 1e400}}",
    };
    for (const std::string& text : texts) {
        for (const char* file : {"prefs.json", "filestore.json"}) {
            SCOPED_TRACE(text + " in " + file);
            // A new folder for each pair of text and file keeps the count of set-aside files at
            // one.
            TempDir d;
            d.Write(file, text);
            ScopedLogCapture log;
            if (std::string(file) == "prefs.json") {
                PrefsStore store(d.Path(file));
                // For the second text this means that its valid 900 is dropped too: one bad number
                // rejects the whole file.
                EXPECT_EQ(store.GetInt("STR_COINS", 1000), 1000);
                store.SetInt("STR_COINS", 1);
                EXPECT_TRUE(store.Save());
            } else {
                FileStore store(d.Path(file));
                store.SetInt("INT_SPEEDLEVEL0", 1);
                EXPECT_TRUE(store.Flush());
            }
            EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot be"));
            auto kept = d.FilesStartingWith(std::string(file) + ".corrupt-");
            ASSERT_EQ(kept.size(), 1u);
            // The copy set aside must hold the original bytes, unchanged.
            EXPECT_EQ(d.Read(kept[0]), text);
        }
    }
}

// One errno value for each step of reading a file; 0 means that step succeeds.
struct Unreadable {
    const char* name;
    int openErr, fstatErr, readErr;
};

// The profile of another user, a failing disk: the file is still the player's
// record, so it is moved aside before anything is saved in its place.
TEST_F(StoreFileProblems, AFileThatCannotBeReadIsSetAsideBeforeDefaultsAreSaved) {
    const std::vector<Unreadable> cases = {
        {"open refused", EACCES, 0, 0},
        {"open fails", EIO, 0, 0},
        {"fstat fails", 0, EIO, 0},
        {"read fails", 0, 0, EIO},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        d.Write("prefs.json", kProfile);
        RefusingOps ops;
        ops.path = d.Path("prefs.json");
        ops.openErr = c.openErr;
        ops.fstatErr = c.fstatErr;
        ops.readErr = c.readErr;
        ScopedLogCapture log;
        PrefsStore store(ops.path, ops);
        EXPECT_EQ(store.GetInt("STR_COINS", 1000), 1000);
        store.SetInt("STR_COINS", 1040);
        EXPECT_TRUE(store.Save());
        auto kept = d.FilesStartingWith("prefs.json.corrupt-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(d.Read(kept[0]), kProfile);
        // The log must give the new name, so that the old record can be found again.
        EXPECT_TRUE(log->Contains(LogLevel::Error, kept[0]));
    }
}

TEST_F(StoreFileProblems, AFileThatCanNeitherBeReadNorMovedIsNeverSavedOver) {
    dir.Write("prefs.json", kProfile);
    RefusingOps ops;
    ops.path = dir.Path("prefs.json");
    // The file can be neither opened nor moved, so refusing to save is the only way left to keep
    // it.
    ops.openErr = EACCES;
    ops.refuseMoveAside = true;
    ScopedLogCapture log;
    PrefsStore store(ops.path, ops);
    EXPECT_FALSE(store.CanSave());
    for (int i = 0; i < 3; ++i) {
        // A different value each round gives every save something to write.
        store.SetInt("STR_COINS", 1000 + i);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(dir.Read("prefs.json"), kProfile);
    // The failed saves must leave neither temp files nor set-aside copies behind.
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(log->Contains(LogLevel::Error, "saving nothing this session"));
    auto notices = Notices();
    // Three failed saves produce a single notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("prefs.json"), std::string::npos);
}

TEST_F(StoreFileProblems, APipeInTheStoresPlaceNeitherHangsTheStartNorStaysThere) {
    const std::string path = dir.Path("filestore.json");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ScopedLogCapture log;
    // Opening a pipe for reading blocks until a writer appears, so the load runs on its own thread
    // where a hang can be timed.
    auto load = std::async(std::launch::async, [&] {
        FileStore store(path);
        store.SetBool("Mute", true);
        return store.Flush();
    });
    if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Let the stuck open through so that the test ends at all.
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        // Closing the write end gives the reader end-of-file. FAIL then returns, and the future's
        // destructor waits for the thread, which must therefore be able to finish.
        if (fd >= 0) ::close(fd);
        FAIL() << "loading a store from a pipe hangs";
    }
    EXPECT_TRUE(load.get());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "not a regular file"));
    // Reading the flag back through a second store shows that an ordinary file now stands where
    // the pipe was.
    FileStore next(path);
    EXPECT_TRUE(next.GetBool("Mute"));
}

TEST_F(StoreFileProblems, AFolderInTheStoresPlaceIsMovedAsideOrReportedOnce) {
    const std::string path = dir.Path("prefs.json");
    {
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        ScopedLogCapture log;
        PrefsStore store(path);
        store.SetInt("STR_COINS", 7);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(log->Contains(LogLevel::Error, "a folder"));
        // A separate store reads the 7 from disk, so the new file really took the folder's place.
        EXPECT_EQ(PrefsStore(path).GetInt("STR_COINS"), 7);
        EXPECT_EQ(dir.FilesStartingWith("prefs.json.corrupt-").size(), 1u);
    }
    // A folder that cannot be moved: every save fails, and the player hears it once.
    TempDir d;
    RefusingOps ops;
    ops.path = d.Path("prefs.json");
    ops.refuseMoveAside = true;
    ASSERT_EQ(mkdir(ops.path.c_str(), 0700), 0);
    ScopedLogCapture log;
    // Drains whatever the first half left, so that the count at the end covers only the folder
    // that cannot be moved.
    Notices();
    PrefsStore store(ops.path, ops);
    store.SetInt("STR_COINS", 8);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(StoreFileProblems, TheFirstFailedSaveOfASessionIsToldToThePlayerOnce) {
    test::FaultyFileOps ops;
    ops.fault = test::FaultyFileOps::Fault::Rename;
    ScopedLogCapture log;
    FileStore store(dir.Path("filestore.json"), ops);
    for (int i = 0; i < 3; ++i) {
        // The value changes each round, so no flush can succeed merely because nothing is pending.
        store.SetInt("STR_CAMERA", i + 1);
        EXPECT_FALSE(store.Flush());
    }
    auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("filestore.json"), std::string::npos);
    // The store uses this same object, so lifting the fault lets its next flush write the pending
    // value.
    ops.fault = test::FaultyFileOps::Fault::None;
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(Notices().empty());
}

TEST_F(StoreFileProblems, ARepeatedKeyKeepsItsLastValueWithAWarning) {
    // STR_COINS appears as 1 and then as 2, and the 2 wins. The name "int" also occurs three
    // times, but in separate objects, which is no repetition.
    dir.Write("prefs.json",
              "{\"STR_COINS\": {\"int\": 1}, \"STR_TICKETS\": {\"int\": 4},"
              " \"STR_COINS\": {\"int\": 2}, \"inner\": {\"string\": \"x\"}}");
    ScopedLogCapture log;
    PrefsStore store(dir.Path("prefs.json"));
    EXPECT_EQ(store.GetInt("STR_COINS"), 2);
    EXPECT_EQ(store.GetInt("STR_TICKETS"), 4);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'STR_COINS' more than once"));
    EXPECT_FALSE(log->Contains("STR_TICKETS"));
    EXPECT_TRUE(dir.FilesStartingWith("prefs.json.corrupt-").empty());
}

// Returns the id of a process that has ended. The waitpid call matters: until it is reaped, an
// ended child still holds its id and would look alive. The child leaves by _exit so that it does
// not run the test program's exit handlers.
pid_t DeadPid() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// Another copy of the game may be between writing its temp file and renaming it.
TEST_F(StoreFileProblems, OnlyTempFilesWhoseWriterIsGoneAreCleared) {
    pid_t live = fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        // The child only has to exist; it sleeps until the signal below ends it.
        pause();
        _exit(0);
    }
    // The number after "tmp-" is the writer's process id, which decides whether the file may go.
    const std::string liveTemp = "prefs.json.tmp-" + std::to_string(live) + "-3";
    dir.Write(liveTemp, "{\"STR_COINS\": {\"int\": 5}}");
    dir.Write("prefs.json.tmp-" + std::to_string(DeadPid()) + "-0", "{\"STR_COINS\": {\"in");
    // This process is alive, yet a temp file under its own id, present before the store is built,
    // counts as a leftover.
    dir.Write("prefs.json.tmp-" + std::to_string(getpid()) + "-9", "{");
    // A name without a process id has no writer to wait for and is cleared too.
    dir.Write("prefs.json.tmp-junk", "");
    PrefsStore store(dir.Path("prefs.json"));
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.tmp-"), std::vector<std::string>{liveTemp});
    kill(live, SIGKILL);
    // Reaping the child frees its id; only then does the next store see the writer as gone.
    waitpid(live, nullptr, 0);
    PrefsStore later(dir.Path("prefs.json"));
    EXPECT_TRUE(dir.FilesStartingWith("prefs.json.tmp-").empty());
}

}  // namespace
}  // namespace engine
