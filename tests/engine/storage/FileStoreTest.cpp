/*
 * Checks what a caller gets back from the file store: exact values after a restart, the given
 * default for an absent key, and the default plus a warning for a value of another type. The
 * restart is played by flushing one store and opening a second on the same path.
 */
#include "engine/storage/FileStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "TempDir.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using test::TempDir;

TEST(FileStoreTest, ValuesSurviveARestartExactly) {
    TempDir dir;
    const std::string path = dir.Path("filestore.json");
    const StoreColor paint{0.153f, 0.3843f, 0.9411f, 1.0f};
    // Values that a careless text format would lose: negative zero, a fraction with no exact
    // binary form, and a number too small for a normal float.
    const StoreColor odd{-0.0f, 1.0f / 3.0f, 1e-40f, 0.5f};
    {
        FileStore store(path);
        store.SetBool("C.active3", false);
        store.SetBool("Mute", true);
        store.SetInt("INT_SPEEDLEVEL3", 2);
        store.SetInt("STR_CAMERA", 0);
        store.SetColor("CarOK5", paint);
        store.SetColor("odd", odd);
        ASSERT_TRUE(store.Flush());
    }
    ScopedLogCapture log;
    FileStore store(path);
    // The defaults passed here differ from the stored values, so a lost key can't pass unnoticed.
    EXPECT_FALSE(store.GetBool("C.active3", true));
    EXPECT_TRUE(store.GetBool("Mute", false));
    EXPECT_EQ(store.GetInt("INT_SPEEDLEVEL3", 9), 2);
    EXPECT_EQ(store.GetInt("STR_CAMERA", 9), 0);
    EXPECT_EQ(store.GetColor("CarOK5"), paint);
    StoreColor back = store.GetColor("odd");
    // Negative zero compares equal to zero, so the final equality check would miss a lost sign.
    EXPECT_TRUE(std::signbit(back.r));
    EXPECT_EQ(std::bit_cast<unsigned>(back.b), std::bit_cast<unsigned>(odd.b));
    EXPECT_EQ(back, odd);
    EXPECT_TRUE(log->Entries().empty());
}

TEST(FileStoreTest, AbsentKeysGiveTheCallersDefaults) {
    TempDir dir;
    FileStore store(dir.Path("filestore.json"));
    const StoreColor white{1, 1, 1, 1};
    EXPECT_TRUE(store.GetBool("C.active4", true));
    EXPECT_FALSE(store.GetBool("STR_MIRRORS"));
    EXPECT_EQ(store.GetInt("INT_ACCLEVEL4"), 0);
    EXPECT_EQ(store.GetColor("CarOK4", white), white);
    EXPECT_EQ(store.GetColor("none"), StoreColor{});
}

TEST(FileStoreTest, ReadingTheWrongTypeGivesTheDefault) {
    FileStore store;
    store.SetInt("Mute", 1);
    ScopedLogCapture log;
    // The stored 1 must not be converted to true.
    EXPECT_FALSE(store.GetBool("Mute", false));
    EXPECT_EQ(store.GetColor("Mute", StoreColor{1, 0, 0, 1}), (StoreColor{1, 0, 0, 1}));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Mute"));
}

}  // namespace
}  // namespace engine
