/*
 * Pins down how the car catalogue turns levels into stats and prices, how upgrades are paid for,
 * and what reaches the disk and when. The fixture boots the game before each test, so the manager
 * and player singletons already exist and start from the stored defaults. Tests change cars
 * through their setters, then read back the car, the player's coins or a new view of the files on
 * disk. The last two tests drop the booted manager and build their own, because table limits and
 * stored levels take effect when a manager is constructed.
 */
#include <string>
#include <vector>

#include "foundation/CarManager.h"
#include "foundation/GameData.h"
#include "foundation/PlayerManager.h"
#include "game/support/GameTest.h"

class CarManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }
    // Ids double as positions in the list, and at() throws on a bad id instead of reading past the
    // end. The reference belongs to the current manager, so look the car up again after the
    // manager is replaced.
    Car& CarAt(int id) { return CarManager::Instance->cars.at(id); }
};

// Stats depend on car and level, the next cost on the level alone: speed costs 600, 1000 and 2000
// from levels 0, 1 and 2. A cost of 0 means no level is left, as when car 3 goes from speed level
// 2 (180, next 2000) to 3 (205, next 0).
TEST_F(CarManagerTest, StatsAndNextCostsFollowTheLevels) {
    struct Case {
        int id;
        int speed, brake, fuel, acc;  // levels
        float maxSpeed, brakeValue, fuelValue, accValue;
        int nextSpeed, nextBrake, nextFuel, nextAcc;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 111, 15, 2.5f, 2.5f, 600, 500, 700, 600},
        {3, 2, 0, 0, 0, 180, 8.5f, 4.5f, 4.5f, 2000, 500, 700, 600},
        {3, 3, 0, 0, 0, 205, 8.5f, 4.5f, 4.5f, 0, 500, 700, 600},
        // Acceleration reads the fuel row by its own level.
        {7, 0, 0, 3, 1, 150, 10, 10, 7.5f, 600, 500, 0, 800},
        {1, 2, 2, 1, 2, 137, 12, 5, 7, 2000, 1000, 800, 900},
        {4, 0, 1, 2, 3, 145, 11, 9, 10, 600, 800, 900, 0},
        {2, 1, 3, 2, 0, 158, 15, 8, 4, 1000, 0, 900, 600},
        {10, 3, 3, 3, 3, 215, 16.5f, 10, 10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "car " << c.id << " levels " << c.speed << c.brake << c.fuel << c.acc);
        Car& car = CarAt(c.id);
        // All four levels are set in each row, so nothing carries over when a car appears twice,
        // as car 3 does.
        car.SetSpeedLevel(c.speed);
        car.SetBrakeLevel(c.brake);
        car.SetFuelLevel(c.fuel);
        car.SetAccLevel(c.acc);
        EXPECT_FLOAT_EQ(car.MaxSpeed(), c.maxSpeed);
        EXPECT_FLOAT_EQ(car.Brake(), c.brakeValue);
        EXPECT_FLOAT_EQ(car.Fuel(), c.fuelValue);
        EXPECT_FLOAT_EQ(car.Acc(), c.accValue);
        EXPECT_EQ(car.NextSpeedCoins(), c.nextSpeed);
        EXPECT_EQ(car.NextBrakeCoins(), c.nextBrake);
        EXPECT_EQ(car.NextFuelCoins(), c.nextFuel);
        EXPECT_EQ(car.NextAccCoins(), c.nextAcc);
    }
}

TEST_F(CarManagerTest, PricesNamesAndDefaultColoursPerCar) {
    struct Case {
        int id;
        int price;
        const char* name;
        engine::Color color;
    };
    const Case cases[] = {
        {0, 1000, "CarOK0", {1, 1, 1}},
        {1, 4000, "CarOK1", {1, 0.851f, 0}},
        {3, 13000, "CarOK3", {0.933f, 0.9333f, 0.9333f}},
        {6, 32000, "CarOK6", {0.7568f, 0.655f, 0.0823f}},
        {8, 40000, "CarOK8", {0.517f, 0, 0.631f}},
        {10, 80000, "CarOK10", {0.153f, 0.3843f, 0.9411f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Car& car = CarAt(c.id);
        EXPECT_EQ(car.price, c.price);
        // The name is also the storage key of the car's paint: a colour saved under "CarOK3" is
        // the one car 3 loads at the next start.
        EXPECT_EQ(car.name, c.name);
        EXPECT_EQ(car.color, c.color);
    }
}

TEST_F(CarManagerTest, UpgradeChecksLockThenTopLevelThenCoins) {
    using R = CarManager::UpgradeResult;
    struct Case {
        bool locked;
        int stat;
        int level;
        int coins;
        R result;
        int coinsAfter;
        int levelAfter;
    };
    const Case cases[] = {
        // A locked car answers "Locked" before the level and the coins are looked at.
        {true, CarManager::Speed, 3, 0, R::Locked, 0, 3},
        {true, CarManager::Fuel, 0, 99999, R::Locked, 99999, 0},
        // At the top level no coin is taken, whatever the balance.
        {false, CarManager::Brake, 3, 99999, R::HighestLevel, 99999, 3},
        {false, CarManager::Acceleration, 3, 0, R::HighestLevel, 0, 3},
        {false, CarManager::Speed, 0, 599, R::NotEnoughCoins, 599, 0},
        {false, CarManager::Speed, 0, 600, R::Success, 0, 1},
        {false, CarManager::Brake, 2, 1000, R::Success, 0, 3},
        {false, CarManager::Fuel, 1, 1000, R::Success, 200, 2},
        {false, CarManager::Acceleration, 2, 899, R::NotEnoughCoins, 899, 2},
        {false, 4, 0, 5000, R::None, 5000, 0},
    };
    // One car and one player serve all rows, and a successful row changes both, so lock, level and
    // coins are set again before each upgrade.
    Car& car = CarAt(5);
    Player& player = PlayerManager::Instance->player;
    auto level = [&](int stat) {
        switch (stat) {
            case CarManager::Speed:
                return car.speedLevel;
            case CarManager::Brake:
                return car.brakeLevel;
            case CarManager::Fuel:
                return car.fuelLevel;
            case CarManager::Acceleration:
                return car.accLevel;
        }
        // An unknown stat such as 4 reads the speed level, which lets its row show that the level
        // stayed at 0.
        return car.speedLevel;
    };
    auto setLevel = [&](int stat, int v) {
        switch (stat) {
            case CarManager::Brake:
                car.SetBrakeLevel(v);
                break;
            case CarManager::Fuel:
                car.SetFuelLevel(v);
                break;
            case CarManager::Acceleration:
                car.SetAccLevel(v);
                break;
            // Takes speed as well as unknown stats, matching the fallback in the reader above.
            default:
                car.SetSpeedLevel(v);
                break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stat " << c.stat << " level " << c.level << " coins "
                                        << c.coins << (c.locked ? " locked" : ""));
        car.SetLocked(c.locked);
        setLevel(c.stat, c.level);
        player.SetCoins(c.coins);
        // The price is that of the level being left: fuel at level 1 costs 800, so 1000 coins
        // become 200 and the level becomes 2. Having exactly the price is enough: 600 coins buy
        // the first speed level, 599 do not.
        EXPECT_EQ(CarManager::Instance->Upgrade(car, c.stat), c.result);
        EXPECT_EQ(player.coins, c.coinsAfter);
        EXPECT_EQ(level(c.stat), c.levelAfter);
    }
}

TEST_F(CarManagerTest, UpgradeTipTexts) {
    using R = CarManager::UpgradeResult;
    EXPECT_STREQ(CarManager::TipText(R::Locked), "Locked");
    EXPECT_STREQ(CarManager::TipText(R::HighestLevel), "Highest Level");
    EXPECT_STREQ(CarManager::TipText(R::NotEnoughCoins), "NOT Enough Coins");
    EXPECT_STREQ(CarManager::TipText(R::Success), "Upgrade Success");
    // The result for an unknown stat has an empty text, not a null pointer, which this comparison
    // would reject.
    EXPECT_STREQ(CarManager::TipText(R::None), "");
}

TEST_F(CarManagerTest, BrowsingWrapsAroundTheCatalogue) {
    CarManager& cm = *CarManager::Instance;
    // Browsing moves currentCar and returns it. From car 0 a step back lands on 10, the last of
    // 11, and a step forward from there on 0.
    EXPECT_EQ(cm.GetPreCar()->id, 10);
    EXPECT_EQ(cm.currentCar->id, 10);
    EXPECT_EQ(cm.GetNextCar()->id, 0);
    EXPECT_EQ(cm.GetNextCar()->id, 1);
    EXPECT_EQ(cm.GetPreCar()->id, 0);
    // With no current car, both directions give the first car instead of stepping from it.
    cm.currentCar = nullptr;
    EXPECT_EQ(cm.GetNextCar()->id, 0);
    cm.currentCar = nullptr;
    EXPECT_EQ(cm.GetPreCar()->id, 0);
}

TEST_F(CarManagerTest, UnlockIsSavedAtOnceAndLevelsWithTheNextFlush) {
    CarAt(4).SetFuelLevel(2);
    EXPECT_TRUE(engine::Storage::Files().HasUnsavedChanges());
    EXPECT_FALSE(FilesOnDisk().HasKey("INT_FUELLEVEL4"));

    CarAt(5).SetLocked(false);
    // Unlocking writes out the whole store, so the fuel level still waiting from car 4 reaches the
    // disk with it.
    EXPECT_FALSE(engine::Storage::Files().HasUnsavedChanges());
    engine::FileStore disk = FilesOnDisk();
    // The key holds the locked flag, so false means unlocked. The fallback of true makes a missing
    // key fail the check.
    EXPECT_FALSE(disk.GetBool("C.active5", true));
    EXPECT_EQ(disk.GetInt("INT_FUELLEVEL4"), 2);
    // Car 0 is unlocked and saved by the boot itself.
    EXPECT_FALSE(disk.GetBool("C.active0", true));
}

TEST_F(CarManagerTest, CatalogueSurvivesAFreshProcessKeyByKey) {
    CarAt(2).SetBrakeLevel(1);
    CarAt(2).SetFuelLevel(2);
    CarAt(6).SetSpeedLevel(3);
    CarAt(9).SetAccLevel(2);
    CarAt(7).SetLocked(false);
    const engine::Color paint{0.25f, 0.5f, 0.75f, 1};
    engine::Storage::Files().SetColor("CarOK3", {paint.r, paint.g, paint.b, paint.a});
    // Moves the shown car to 1, so that finding car 0 after the restart proves the choice was not
    // kept.
    CarManager::Instance->GetNextCar();

    FreshProcess();

    // Calls CarAt anew for each id, since the restart replaces the manager and its cars.
    const auto levels = [&](int id) {
        const Car& c = CarAt(id);
        return std::vector<int>{c.speedLevel, c.brakeLevel, c.fuelLevel, c.accLevel};
    };
    EXPECT_EQ(levels(2), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(levels(6), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(levels(9), (std::vector<int>{0, 0, 0, 2}));
    EXPECT_FALSE(CarAt(7).locked);
    EXPECT_TRUE(CarAt(8).locked);
    EXPECT_EQ(CarAt(3).color, paint);
    // Car 4 was never painted, so its colour comes from the table.
    EXPECT_EQ(CarAt(4).color, GameData::carColors[4]);
    // The shown car is not kept: every process starts on car 0.
    EXPECT_EQ(CarManager::Instance->currentCar->id, 0);

    engine::FileStore disk = FilesOnDisk();
    EXPECT_EQ(disk.GetInt("INT_BRAKELEVEL2"), 1);
    EXPECT_EQ(disk.GetInt("INT_FUELLEVEL2"), 2);
    EXPECT_EQ(disk.GetInt("INT_SPEEDLEVEL6"), 3);
    EXPECT_EQ(disk.GetInt("INT_ACCLEVEL9"), 2);
}

TEST_F(CarManagerTest, CatalogueSizeIsBoundByTheTables) {
    struct Case {
        int models;
        std::size_t cars;
        bool logged;
    };
    const Case cases[] = {{11, 11, false}, {3, 3, false}, {12, 11, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.models);
        CarManager::ResetInstance();
        // Without this, the error logged for 12 models would still be there to satisfy the check
        // for 0 models.
        Log().Clear();
        CarManager cm(c.models);
        // The tables hold 11 cars: 12 models are cut to 11 with an error, while 3 simply give a
        // shorter catalogue.
        EXPECT_EQ(cm.cars.size(), c.cars);
        EXPECT_EQ(Log().Contains(engine::LogLevel::Error, "CarManager"), c.logged);
        if (c.cars == 0) {
            EXPECT_EQ(cm.currentCar, nullptr);
            EXPECT_EQ(cm.GetNextCar(), nullptr);
            EXPECT_EQ(cm.GetPreCar(), nullptr);
        } else {
            // Stepping back from the first car gives the last one, so 3 cars end at id 2.
            EXPECT_EQ(cm.GetPreCar()->id, static_cast<int>(c.cars) - 1);
        }
    }
}

TEST_F(CarManagerTest, DamagedStoredLevelsStayInsideTheTables) {
    // A level written by something else than the garage must not read past the tables.
    engine::Storage::Files().SetInt("INT_SPEEDLEVEL1", 7);
    engine::Storage::Files().SetInt("INT_BRAKELEVEL1", -2);
    // Stored levels are read when a manager is built, so the damaged values only show in a new
    // one.
    CarManager::ResetInstance();
    CarManager cm(11);
    // Level 7 is held to the top level, 3, and the brake level of -2 below to 0.
    EXPECT_FLOAT_EQ(cm.cars[1].MaxSpeed(), 142);
    EXPECT_EQ(cm.cars[1].NextSpeedCoins(), 0);
    EXPECT_FLOAT_EQ(cm.cars[1].Brake(), 6);
    // A locked car would answer Locked before its level is looked at.
    cm.cars[1].SetLocked(false);
    PlayerManager::Instance->player.SetCoins(5000);
    EXPECT_EQ(cm.Upgrade(cm.cars[1], CarManager::Speed), CarManager::UpgradeResult::HighestLevel);
    EXPECT_EQ(PlayerManager::Instance->player.coins, 5000);
}
