/*
 * Checks what the map list keeps across scene loads and processes. A chosen map and its mode last
 * as long as the process, while a fresh one starts at the first map, with both maps unlocked.
 */
#include "foundation/MapManager.h"
#include "game/support/GameTest.h"

class MapManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }
    MapManager& Maps() { return *MapManager::Instance; }
};

TEST_F(MapManagerTest, ChosenMapStaysForTheProcessAndItsModeIsNotStored) {
    Maps().currentMap = &Maps().mapList[1];
    Maps().currentMap->type = Map::Type::Timer;
    EXPECT_EQ(Maps().currentMap->SceneName(), "Play1");

    LoadScene("Garage");
    EXPECT_EQ(Maps().currentMap->id, 1);
    EXPECT_EQ(Maps().currentMap->type, Map::Type::Timer);

    FreshProcess();
    EXPECT_EQ(Maps().currentMap, &Maps().mapList[0]);
    EXPECT_EQ(Maps().mapList[1].type, Map::Type::One);
}

TEST_F(MapManagerTest, BothMapsAreUnlockedOnEveryStart) {
    Maps().mapList[1].SetLocked(true);

    FreshProcess();

    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Maps().mapList[id].Locked());
        // The default of true makes a missing key fail, so the unlocked state must really have
        // been written.
        EXPECT_FALSE(engine::Storage::Files().GetBool("STR_MAPLOCKED" + std::to_string(id), true));
    }
}
