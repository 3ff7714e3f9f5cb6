/*
 * Exercises the static Storage entry point, which hands out two stores, Prefs and Files, shared by
 * the whole process. Open ties them to a data folder, Close writes pending changes and resets
 * them, and without Open they work in memory.
 */
#include "engine/storage/Storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using test::TempDir;

class StorageTest : public ::testing::Test {
protected:
    // The stores outlive each test object, so they are closed here even when an assertion has
    // ended the test early.
    void TearDown() override { Storage::Close(); }
};

TEST_F(StorageTest, WithoutADataFolderTheStoresLiveInMemoryOnly) {
    ASSERT_FALSE(Storage::IsOpen());
    Storage::Prefs().SetInt("STR_COINS", 5);
    Storage::Files().SetBool("Mute", true);
    EXPECT_TRUE(Storage::Prefs().Save());
    EXPECT_TRUE(Storage::Files().Flush());
    EXPECT_TRUE(Storage::Prefs().Path().empty());
    EXPECT_EQ(Storage::Prefs().GetInt("STR_COINS"), 5);

    // Closing gives the next test a clean slate.
    Storage::Close();
    EXPECT_FALSE(Storage::Prefs().HasKey("STR_COINS"));
    EXPECT_FALSE(Storage::Files().HasKey("Mute"));
}

TEST_F(StorageTest, OpenMakesThePrivateFolderAndEachStoreKeepsItsOwnFile) {
    TempDir dir;
    // Neither "share" nor "carrun" exists yet, so Open has to create both levels.
    const std::string data = dir.Path("share/carrun");
    ASSERT_TRUE(Storage::Open(data));
    struct stat st {};
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    Storage::Prefs().SetInt("STR_COINS", 1200);
    ASSERT_TRUE(Storage::Prefs().Save());
    Storage::Files().SetInt("INT_FUELLEVEL2", 2);
    ASSERT_TRUE(Storage::Files().Flush());
    // Closing in between makes the values below come from disk.
    Storage::Close();

    ASSERT_TRUE(Storage::Open(data));
    EXPECT_EQ(Storage::Prefs().GetInt("STR_COINS"), 1200);
    EXPECT_EQ(Storage::Files().GetInt("INT_FUELLEVEL2"), 2);
    EXPECT_FALSE(Storage::Prefs().HasKey("INT_FUELLEVEL2"));
    EXPECT_FALSE(Storage::Files().HasKey("STR_COINS"));
}

TEST_F(StorageTest, CloseWritesWhatWasNotYetSaved) {
    TempDir dir;
    ASSERT_TRUE(Storage::Open(dir.Root()));
    Storage::Files().SetInt("INT_SPEEDLEVEL1", 3);
    Storage::Prefs().SetInt("STR_TICKETS", 9);
    EXPECT_TRUE(Storage::Close());

    // Files() sorts its names, so the expected list must be in that order; the exact match also
    // rules out leftover temp files.
    EXPECT_EQ(dir.Files(),
              (std::vector<std::string>{Storage::FileStoreFileName, Storage::PrefsFileName}));
    ASSERT_TRUE(Storage::Open(dir.Root()));
    EXPECT_EQ(Storage::Files().GetInt("INT_SPEEDLEVEL1"), 3);
    EXPECT_EQ(Storage::Prefs().GetInt("STR_TICKETS"), 9);
}

}  // namespace
}  // namespace engine
