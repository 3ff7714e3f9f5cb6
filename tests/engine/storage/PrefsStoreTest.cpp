/*
 * Checks how the store keeps typed values under string keys and carries them from one store object
 * to the next through a JSON file. The restart tests share one pattern: fill a store, call Save,
 * then build a second store on the same path and compare. A ScopedLogCapture opened just before
 * the step under test shows which messages that step logs. A store built without a path serves
 * where no file is needed.
 */
#include "engine/storage/PrefsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using test::TempDir;

// A new store object on the same file stands for the next start of the game.
TEST(PrefsStoreTest, ValuesSurviveARestartExactly) {
    TempDir dir;
    const std::string path = dir.Path("prefs.json");
    const std::vector<std::pair<std::string, int>> ints = {
        {"STR_COINS", 1000},
        {"STR_TYPESCORE0", 0},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
    };
    // Negative zero, the smallest denormal and the infinities are here because a text format can
    // easily lose them; JSON numbers have no form for infinity at all.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negzero", -0.0f},
        {"whole", 3.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
    };
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"isLocationInEeaStr", "false"},
        {"unicode", "Straße ✓ 車 🚗"},
        {"quotes", "say \"hi\" \\ 'there'"},
        {"lines", "one\ntwo\r\n\tthree"},
        {"control", std::string("nul\0bell\a", 9)},
        {"key \"with\" quotes\n", "and a newline"},
        {"ключ", "value"},
    };
    {
        // The inner block destroys this store before the second one opens the file.
        PrefsStore store(path);
        for (auto& [k, v] : ints)
            store.SetInt(k, v);
        for (auto& [k, v] : floats)
            store.SetFloat(k, v);
        for (auto& [k, v] : strings)
            store.SetString(k, v);
        // Kept out of the list because NaN has many bit patterns, and only its being NaN is
        // checked after the restart.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    // Capturing starts before the second store is built, so a complaint made while loading would
    // be caught as well.
    ScopedLogCapture log;
    PrefsStore store(path);
    // The defaults 7, 7.0f and "?" appear in none of the lists, so a lost key cannot pass for a
    // stored value.
    for (auto& [k, v] : ints)
        EXPECT_EQ(store.GetInt(k, 7), v) << k;
    for (auto& [k, v] : floats) {
        // Compared as bits because 0.0f == -0.0f holds, and a lost sign would go unseen.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(k, 7.0f)),
                  std::bit_cast<std::uint32_t>(v))
            << k;
    }
    for (auto& [k, v] : strings)
        EXPECT_EQ(store.GetString(k, "?"), v) << k;
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(log->Entries().empty());
}

// Every float must come back bit for bit, whatever its decimal form looks like.
TEST(PrefsStoreTest, RandomFloatsSurviveARestartBitForBit) {
    TempDir dir;
    const std::string path = dir.Path("prefs.json");
    // The fixed seed gives the same floats on each run, so a failure can be repeated.
    std::mt19937 rng(20240531);
    std::vector<float> values;
    while (values.size() < 5000) {
        // Drawing the bits rather than a number from a range spreads the values over all
        // exponents, denormals included.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // Infinities and NaNs are drawn again, so the loop ends with exactly 5000 finite values.
        if (std::isfinite(f)) values.push_back(f);
    }
    {
        PrefsStore store(path);
        for (size_t i = 0; i < values.size(); ++i)
            store.SetFloat(std::to_string(i), values[i]);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(path);
    int wrong = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        float back = store.GetFloat(std::to_string(i), 0.0f);
        if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(values[i])) {
            // All mismatches are counted, but only the first five are printed.
            if (++wrong <= 5) ADD_FAILURE() << "float " << values[i] << " came back as " << back;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PrefsStoreTest, FirstStartGivesTheCallersDefaultsWithoutErrorsOrFiles) {
    TempDir dir;
    ScopedLogCapture log;
    PrefsStore store(dir.Path("prefs.json"));
    EXPECT_EQ(store.GetInt("STR_COINS", 1000), 1000);
    EXPECT_EQ(store.GetInt("STR_SGIN"), 0);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("mShowNonPersonalizedAdRequestsStr", "false"), "false");
    EXPECT_FALSE(store.HasKey("STR_COINS"));
    // With nothing set, saving succeeds and still creates no file, as the empty folder below
    // shows.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log->Entries().empty());
    EXPECT_TRUE(dir.Files().empty());
}

TEST(PrefsStoreTest, ReadingTheWrongTypeGivesTheDefaultAndWarnsOnce) {
    PrefsStore store;
    store.SetString("STR_COINS", "lots");
    ScopedLogCapture log;
    EXPECT_EQ(store.GetInt("STR_COINS", 1000), 1000);
    EXPECT_EQ(store.GetInt("STR_COINS", 1000), 1000);
    EXPECT_EQ(store.GetFloat("STR_COINS", 2.0f), 2.0f);
    // Three mismatched reads, one of them as a float, add up to a single log entry.
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "STR_COINS"));
    EXPECT_EQ(store.GetString("STR_COINS"), "lots");

    // Writing another type replaces the value; reading it as that type is fine.
    store.SetInt("STR_COINS", 40);
    EXPECT_EQ(store.GetInt("STR_COINS", 1000), 40);
    EXPECT_EQ(log->Entries().size(), 1u);
}

// JSON cannot hold bytes that are not UTF-8; such text must not make saving fail,
// and what a later start reads must be what the game saw before.
TEST(PrefsStoreTest, TextThatIsNotUtf8StillSavesAndReadsBackAlike) {
    TempDir dir;
    const std::string path = dir.Path("prefs.json");
    PrefsStore store(path);
    {
        ScopedLogCapture log;
        store.SetString("name", "car\xff\xfe ok");
        // The warning comes when the text is set, before any save.
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "name"));
    }
    ASSERT_TRUE(store.Save());
    // The expected value is what the first store returns, not the original bytes, since the store
    // may have changed them.
    EXPECT_EQ(PrefsStore(path).GetString("name"), store.GetString("name"));
    // The part after the bad bytes must survive.
    EXPECT_NE(store.GetString("name").find(" ok"), std::string::npos);
}

TEST(PrefsStoreTest, DeleteAllEmptiesTheFileToo) {
    TempDir dir;
    const std::string path = dir.Path("prefs.json");
    PrefsStore store(path);
    store.SetInt("STR_COINS", 5);
    store.SetString("name", "x");
    // Both keys must reach the disk first, or their absence later would prove nothing.
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    PrefsStore again(path);
    EXPECT_FALSE(again.HasKey("STR_COINS"));
    EXPECT_FALSE(again.HasKey("name"));
}

}  // namespace
}  // namespace engine
