/*
 * Tests how the stores recover from damaged files and from saves that were cut short. Damaged
 * content is written straight to disk or a saving child process is killed, and a store is then
 * opened on the same path. Opening does the repair: it sets the damaged file aside, keeps the
 * readable entries and clears abandoned temp files. A second open or a look at the folder then
 * confirms what reached the disk.
 */
#include "engine/storage/KeyValueStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/log/Debug.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PrefsStore.h"

namespace engine {
namespace {

using test::TempDir;

struct DamagedFile {
    const char* name;
    std::string content;
    // The entry that is well-formed and must survive, or none.
    bool goodEntrySurvives;
};

// The good entry of every case is "STR_COINS": 900; the other entry, if any, is bad.
std::vector<DamagedFile> DamagedPrefsFiles() {
    // A valid file that two cases below cut short. Dropping the last two characters removes the
    // closing brace and its newline.
    const std::string whole =
        "{\n  \"STR_COINS\": {\"int\": 900},\n  \"name\": {\"string\": \"abc\"}\n}\n";
    // The first seven cases leave no usable STR_COINS, while the rest damage only STR_TICKETS. The
    // garbage case gives its length of 10 explicitly, because a plain literal would end at the
    // first zero byte.
    return {
        {"empty", "", false},
        {"only blanks", " \n\t\n", false},
        {"truncated", whole.substr(0, whole.size() / 2), false},
        {"cut before the last brace", whole.substr(0, whole.size() - 2), false},
        {"garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         false},
        {"not an object", "[1, 2, 3]\n", false},
        {"bad UTF-8", "{\"STR_COINS\": {\"string\": \"\xff\xfe\"}}", false},
        {"string where an int belongs",
         "{\"STR_COINS\": {\"int\": 900}, \"STR_TICKETS\": {\"int\": \"ten\"}}", true},
        {"int out of range",
         "{\"STR_COINS\": {\"int\": 900}, \"STR_TICKETS\": {\"int\": 4294967296}}", true},
        {"fraction as int", "{\"STR_COINS\": {\"int\": 900}, \"STR_TICKETS\": {\"int\": 2.5}}",
         true},
        {"type this store does not keep",
         "{\"STR_COINS\": {\"int\": 900}, \"STR_TICKETS\": {\"bool\": true}}", true},
        {"untagged value", "{\"STR_COINS\": {\"int\": 900}, \"STR_TICKETS\": 10}", true},
        {"two tags", "{\"STR_COINS\": {\"int\": 900}, \"STR_TICKETS\": {\"int\": 1, \"float\": 2}}",
         true},
    };
}

TEST(KeyValueStoreTest, DamagedFileIsKeptAsideReportedAndGoodEntriesSurvive) {
    for (const DamagedFile& c : DamagedPrefsFiles()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.Path("prefs.json");
        dir.Write("prefs.json", c.content);
        {
            ScopedLogCapture log;
            PrefsStore store(path);
            EXPECT_TRUE(log->Contains(LogLevel::Error, path));
            // The default of 1000 differs from the 900 in the file, so the result shows whether
            // the entry was recovered.
            EXPECT_EQ(store.GetInt("STR_COINS", 1000), c.goodEntrySurvives ? 900 : 1000);
            EXPECT_EQ(store.GetInt("STR_TICKETS", 10), 10);

            std::vector<std::string> kept = dir.FilesStartingWith("prefs.json.corrupt-");
            ASSERT_EQ(kept.size(), 1u);
            // The copy must match the damaged file byte for byte, and its name must appear in the
            // log so that it can be found.
            EXPECT_EQ(dir.Read(kept[0]), c.content);
            EXPECT_TRUE(log->Contains(LogLevel::Error, kept[0]));

            // The game goes on with a working store.
            store.SetInt("STR_TICKETS", 11);
            EXPECT_TRUE(store.Save());
        }
        ScopedLogCapture log;
        PrefsStore next(path);
        // A silent second start shows that the save left a sound file at the original path, so the
        // damage is reported only once.
        EXPECT_TRUE(log->Entries().empty());
        EXPECT_EQ(next.GetInt("STR_COINS", 1000), c.goodEntrySurvives ? 900 : 1000);
        EXPECT_EQ(next.GetInt("STR_TICKETS", 10), 11);
    }
}

// The good entries must reach disk at once: the damaged file has moved away, so a
// game that never saves again would otherwise lose them at the next start.
TEST(KeyValueStoreTest, RecoveredEntriesAreOnDiskWithoutAnotherSave) {
    TempDir dir;
    const std::string path = dir.Path("filestore.json");
    // CarOK3 has three components where a colour needs four, so it alone is dropped and later
    // reads as the caller's default.
    dir.Write("filestore.json",
              "{\"C.active3\": {\"bool\": false}, \"CarOK3\": {\"color\": [1, 0.5, 0]},"
              " \"INT_BRAKELEVEL3\": {\"int\": 2}}");
    {
        ScopedLogCapture log;
        FileStore store(path);
        EXPECT_TRUE(log->Contains(LogLevel::Error, "CarOK3"));
    }
    ScopedLogCapture log;
    FileStore next(path);
    EXPECT_TRUE(log->Entries().empty());
    EXPECT_FALSE(next.GetBool("C.active3", true));
    EXPECT_EQ(next.GetInt("INT_BRAKELEVEL3"), 2);
    EXPECT_EQ(next.GetColor("CarOK3", StoreColor{0, 0, 1, 1}), (StoreColor{0, 0, 1, 1}));
}

TEST(KeyValueStoreTest, KeptCopiesNeverReplaceEarlierOnes) {
    TempDir dir;
    const std::string path = dir.Path("prefs.json");
    ScopedLogCapture log;
    const std::vector<std::string> garbage = {"first", "second", "third"};
    for (const std::string& g : garbage) {
        dir.Write("prefs.json", g);
        // Opening the store is enough to move the damaged file aside, which frees the path for the
        // next round.
        PrefsStore store(path);
    }
    std::vector<std::string> kept = dir.FilesStartingWith("prefs.json.corrupt-");
    std::vector<std::string> contents;
    for (const auto& k : kept)
        contents.push_back(dir.Read(k));
    // Only the contents matter here, so the test doesn't depend on how the kept copies are named
    // or listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(KeyValueStoreTest, LoadingClearsTempFilesOfAKilledSave) {
    TempDir dir;
    const std::string path = dir.Path("prefs.json");
    {
        PrefsStore store(path);
        store.SetInt("STR_COINS", 3);
        ASSERT_TRUE(store.Save());
    }
    // The temp file of a process that has ended.
    pid_t gone = fork();
    // The child leaves through _exit so that it runs neither the rest of the test nor the cleanup
    // of the folder it shares with the parent.
    if (gone == 0) _exit(0);
    // Until it is waited for, an ended child still occupies its process id and could look alive to
    // the store.
    waitpid(gone, nullptr, 0);
    dir.Write("prefs.json.tmp-" + std::to_string(gone) + "-0", "{\"STR_COINS\": {\"in");
    // An unrelated file in the same folder has to survive the clearing.
    dir.Write("other.json", "{}");
    PrefsStore store(path);
    EXPECT_EQ(store.GetInt("STR_COINS"), 3);
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"other.json", "prefs.json"}));
}

// A child process saves in a tight loop and reports each save that returned; it is
// killed at a random moment. The file must then load cleanly, hold one complete
// value set, and that set must be the last reported one or the one after it.
TEST(KeyValueStoreTest, KillAtAnyMomentLosesNothingSaved) {
    TempDir dir;
    const std::string path = dir.Path("prefs.json");
    // The padding makes each save longer, which raises the chance that the kill lands in the
    // middle of one.
    const std::string padding(32 * 1024, 'x');
    auto text = [&](int n) { return fmt::format("{}|{}", n, padding); };
    std::mt19937 rng(7);
    int confirmed = 0;

    for (int trial = 0; trial < 25; ++trial) {
        SCOPED_TRACE(trial);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Debug::SetStderrEnabled(false);
            PrefsStore store(path);
            int n = store.GetInt("n");
            for (;;) {
                ++n;
                // All three values derive from n, so a file mixing two saves would contradict
                // itself.
                store.SetInt("n", n);
                store.SetString("text", text(n));
                store.SetFloat("half", n * 0.5f);
                // An exit code instead of a signal makes the parent's WIFSIGNALED check fail, so a
                // child that couldn't save isn't mistaken for a killed one.
                if (!store.Save()) _exit(2);
                // Reported only after Save returned. A kill between the two leaves the disk one
                // save ahead of the report, hence the allowance of one below.
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(3);
            }
        }
        // The parent must close its own write end, or the read loop below would wait forever
        // instead of reaching the end of the pipe.
        close(fds[1]);
        // Waits 2 to just under 14 milliseconds, so the kill falls at varying points of the loop.
        usleep(static_cast<useconds_t>(2000 + rng() % 12000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
        int n = 0;
        // What the child wrote stays in the pipe after its death. Reading to the end leaves the
        // last reported number, or the value from the previous trial if nothing was reported.
        while (read(fds[0], &n, sizeof n) == sizeof n)
            confirmed = n;
        close(fds[0]);

        ScopedLogCapture log;
        PrefsStore store(path);
        EXPECT_TRUE(log->Entries().empty());
        int loaded = store.GetInt("n");
        EXPECT_GE(loaded, confirmed);
        EXPECT_LE(loaded, confirmed + 1);
        // Zero means that no save has completed yet, so there is nothing to compare.
        if (loaded > 0) {
            EXPECT_EQ(store.GetString("text"), text(loaded));
            EXPECT_EQ(store.GetFloat("half"), loaded * 0.5f);
        }
        EXPECT_TRUE(dir.FilesStartingWith("prefs.json.tmp-").empty());
        // The next child continues from what is on disk, not from the last report. If 40 was
        // reported but 41 loaded, the next trial may rightly end at 42 without a report, which a
        // base of 40 would reject.
        confirmed = loaded;
    }
    EXPECT_GT(confirmed, 0);
}

}  // namespace
}  // namespace engine
