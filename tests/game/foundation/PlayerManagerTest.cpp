/*
 * Checks the player's balances and profile through PlayerManager and the preferences store. The
 * tests change values through the setters or the manager, then look at the live profile, the store
 * in memory, or a copy read back from disk. Coins matter most for saving: a coin change writes the
 * store out, and whatever was set earlier goes with it. Tests that restart the process ask for
 * Profile() again afterwards, since it looks up the current instance.
 */
#include <climits>
#include <string>

#include "foundation/PlayerManager.h"
#include "game/support/GameTest.h"

class PlayerManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }
    PlayerManager& Manager() { return *PlayerManager::Instance; }
    Player& Profile() { return PlayerManager::Instance->player; }
};

// GetCoins and GetTickets take an amount and return whether the balance covered it. With 599
// against 600 the call returns false and 599 stays; with 600 it returns true and leaves 0.
TEST_F(PlayerManagerTest, TakingRefusesBelowThePriceAndNeverGoesNegative) {
    struct Case {
        int balance;
        int take;
        bool paid;
        int left;
    };
    const Case cases[] = {
        {600, 600, true, 0},     // exactly the price
        {599, 600, false, 599},  // one short: nothing changes
        {5000, 4999, true, 1},
        {0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " take " << c.take);
        Profile().SetCoins(c.balance);
        EXPECT_EQ(Manager().GetCoins(c.take), c.paid);
        EXPECT_EQ(Profile().Coins(), c.left);
        // Reading with a default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(engine::Storage::Prefs().GetInt("STR_COINS", -1), c.left);

        Profile().SetTickets(c.balance);
        EXPECT_EQ(Manager().GetTickets(c.take), c.paid);
        EXPECT_EQ(Profile().Tickets(), c.left);
        EXPECT_EQ(engine::Storage::Prefs().GetInt("STR_TICKETS", -1), c.left);
    }
}

TEST_F(PlayerManagerTest, OnlyACoinChangeIsSavedBeforeItsSetterReturns) {
    Profile().SetTickets(3);
    Profile().SetScore0(40);
    EXPECT_TRUE(engine::Storage::Prefs().HasUnsavedChanges());
    EXPECT_FALSE(PrefsOnDisk().HasKey("STR_TICKETS"));

    Manager().AddCoins(25);
    EXPECT_FALSE(engine::Storage::Prefs().HasUnsavedChanges());
    engine::PrefsStore disk = PrefsOnDisk();
    // A new profile holds 1000 coins, so adding 25 gives 1025.
    EXPECT_EQ(disk.GetInt("STR_COINS"), 1025);
    // The save takes along whatever the other setters wrote before it.
    EXPECT_EQ(disk.GetInt("STR_TICKETS"), 3);
    EXPECT_EQ(disk.GetInt("STR_TYPESCORE0"), 40);
}

TEST_F(PlayerManagerTest, ProfileSurvivesAFreshProcessKeyByKey) {
    Profile().SetScore0(30);
    Profile().SetScore2(70);
    Profile().SetScore1(500);
    Profile().SetTickets(7);
    Profile().SetSignDay(2);
    Profile().SetYear(2024);
    Profile().SetMonth(2);
    Profile().SetDay(29);
    Profile().SetHour(23);
    Profile().SetMinute(59);
    Profile().SetSecond(58);
    // The coin change comes after the other setters because it saves at once and takes their
    // values to disk; 1000 + 234 gives the 1234 expected below.
    Manager().AddCoins(234);
    Profile().curLevel = 4;

    FreshProcess();

    const Player& p = Profile();
    struct Case {
        const char* key;
        int field;
        int value;
    };
    const Case cases[] = {
        {"STR_COINS", p.coins, 1234},      {"STR_TICKETS", p.tickets, 7},
        {"STR_SGIN", p.signDay, 2},        {"STR_YEAR", p.year, 2024},
        {"STR_MOU", p.month, 2},           {"STR_DAY", p.day, 29},
        {"STR_HOU", p.hour, 23},           {"STR_MIN", p.minute, 59},
        {"STR_SCE", p.second, 58},         {"STR_TYPESCORE0", p.score0, 30},
        {"STR_TYPESCORE1", p.score1, 500}, {"STR_TYPESCORE2", p.score2, 70},
    };
    engine::PrefsStore disk = PrefsOnDisk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.field, c.value);
        EXPECT_EQ(disk.GetInt(c.key, -1), c.value);
    }
    // The current level is not kept.
    EXPECT_EQ(p.curLevel, 1);
}

TEST_F(PlayerManagerTest, BalancesStopAtTheTopInsteadOfWrappingNegative) {
    struct Case {
        int balance;
        int add;
        int expected;
    };
    // INT_MAX is 2147483647, so 2147483600 has room for 47 more and adding 5000 stops at the top.
    // INT_MAX - 14 plus 14 lands on it exactly, and 100 + 14 is plain addition.
    const Case cases[] = {
        {2147483600, 5000, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 14, 14, INT_MAX},
        {100, 14, 114},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " + " << c.add);
        Profile().SetCoins(c.balance);
        Manager().AddCoins(c.add);
        EXPECT_EQ(Profile().Coins(), c.expected);
        EXPECT_EQ(PrefsOnDisk().GetInt("STR_COINS"), c.expected);
        Profile().SetTickets(c.balance);
        Manager().AddTickets(c.add);
        EXPECT_EQ(Profile().Tickets(), c.expected);
    }
    // Taking a negative amount gives, and saturates the same way.
    Profile().SetCoins(INT_MAX - 1);
    // INT_MAX - 1 has room for 1, so giving back 10 stops at INT_MAX.
    EXPECT_TRUE(Manager().GetCoins(-10));
    EXPECT_EQ(Profile().Coins(), INT_MAX);
}

TEST_F(PlayerManagerTest, ADamagedProfileIsBroughtIntoRangeOnLoadAndLogged) {
    engine::PrefsStore& prefs = engine::Storage::Prefs();
    prefs.SetInt("STR_COINS", -500);
    prefs.SetInt("STR_TICKETS", INT_MIN);
    prefs.SetInt("STR_SGIN", 99);
    prefs.SetInt("STR_TYPESCORE1", -3);
    prefs.SetInt("STR_TYPESCORE2", 640);
    // Saved by hand because these values go straight into the store, and the next process reads
    // them from disk.
    prefs.Save();
    Log().Clear();
    FreshProcess();
    const Player& p = Profile();
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.Tickets(), 0);
    // A sign day of 99 comes back as 4, the upper end of its range; the negative balances and the
    // negative score come back as 0.
    EXPECT_EQ(p.SignDay(), 4);
    EXPECT_EQ(p.Score1(), 0);
    EXPECT_EQ(p.Score2(), 640);
    for (const char* key : {"STR_COINS", "STR_TICKETS", "STR_SGIN", "STR_TYPESCORE1"})
        EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, key)) << key;
    EXPECT_FALSE(Log().Contains("STR_TYPESCORE2"));
}
