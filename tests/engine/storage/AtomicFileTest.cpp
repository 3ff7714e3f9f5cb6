/*
 * Tests that saving replaces a file completely or reports failure, through the two stores and
 * through the atomic write itself. File operations that fail on request are passed in, a save is
 * attempted, and the folder is then inspected for the old content and for leftovers. Once the
 * fault is removed, the same store must be able to save. Further tests cover partial and
 * interrupted writes and the permissions of what gets created.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "FaultyFileOps.h"
#include "TempDir.h"
#include "engine/log/Debug.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PrefsStore.h"

namespace engine {
namespace {

using test::FaultyFileOps;
using test::TempDir;
using Fault = FaultyFileOps::Fault;

struct FaultCase {
    const char* name;
    Fault fault;
    int err;
    // A failed folder sync comes after the rename: the new content is already in
    // place, but the save is still not known to be durable.
    bool oldFileKept;
};

TEST(AtomicFileTest, FailedStepLeavesOldFileAndNoTempAndSaveRetries) {
    const std::vector<FaultCase> cases = {
        {"create temp", Fault::CreateTemp, EACCES, true},
        {"write", Fault::WriteTemp, ENOSPC, true},
        {"fsync temp", Fault::SyncTemp, EIO, true},
        {"close temp", Fault::CloseTemp, EIO, true},
        {"rename", Fault::Rename, EBUSY, true},
        {"fsync folder", Fault::SyncFolder, EIO, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.Path("prefs.json");
        {
            // Saved with the real file operations, so that there is an old file to protect.
            PrefsStore first(path);
            first.SetInt("STR_COINS", 1000);
            ASSERT_TRUE(first.Save());
        }
        const std::string before = dir.Read("prefs.json");

        FaultyFileOps ops;
        PrefsStore store(path, ops);
        store.SetInt("STR_COINS", 250);
        // Set only after the store has loaded, so that the fault hits the save and not the
        // construction.
        ops.fault = c.fault;
        ops.err = c.err;
        {
            ScopedLogCapture log;
            EXPECT_FALSE(store.Save());
            EXPECT_TRUE(log->Contains(LogLevel::Error, path));
            EXPECT_TRUE(log->Contains(LogLevel::Error, std::strerror(c.err)));
        }
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(store.GetInt("STR_COINS"), 250);
        // The full listing must match, so a leftover temp file fails here in every case, including
        // the folder sync that fails after the rename.
        EXPECT_EQ(dir.Files(), std::vector<std::string>{"prefs.json"});
        if (c.oldFileKept) {
            EXPECT_EQ(dir.Read("prefs.json"), before);
        }

        // The store must not have marked itself clean: with the fault gone the
        // next save writes for real.
        ops.fault = Fault::None;
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
        // Read by a new store from disk, since the value in memory was already 250 before the
        // retry.
        EXPECT_EQ(PrefsStore(path).GetInt("STR_COINS"), 250);
    }
}

TEST(AtomicFileTest, FailedFlushIsReportedByFileStore) {
    TempDir dir;
    FaultyFileOps ops;
    FileStore store(dir.Path("filestore.json"), ops);
    store.SetBool("C.active3", false);
    ops.fault = Fault::Rename;
    {
        ScopedLogCapture log;
        EXPECT_FALSE(store.Flush());
    }
    // No file existed before this flush, so after the failed rename neither the target nor a temp
    // file may remain.
    EXPECT_TRUE(dir.Files().empty());
    ops.fault = Fault::None;
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(FileStore(dir.Path("filestore.json")).GetBool("C.active3", true));
}

TEST(AtomicFileTest, ShortAndInterruptedWritesStillWriteEverything) {
    TempDir dir;
    FaultyFileOps ops;
    // The 500 bytes need at least 72 writes of up to 7 bytes. Every third call among writes and
    // fsyncs fails with EINTR, so the writer has to resume at the right offset and repeat
    // interrupted calls.
    ops.maxWrite = 7;
    ops.interruptEvery = 3;
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += static_cast<char>('a' + i % 26);

    AtomicFile::Result r = AtomicFile::Write(dir.Path("f"), text, ops);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(dir.Read("f"), text);
}

TEST(AtomicFileTest, CreatesMissingFoldersPrivateAndFilesOwnerOnly) {
    TempDir dir;
    const std::string nested = dir.Path("a/b");
    // Neither a nor a/b exists yet, so the write has to create both levels, and both are checked
    // below.
    ASSERT_TRUE(AtomicFile::Write(nested + "/f", "x"));

    struct stat st {};
    ASSERT_EQ(stat(dir.Path("a").c_str(), &st), 0);
    // The mask drops the file type bits that stat returns along with the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(nested.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((nested + "/f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace engine
