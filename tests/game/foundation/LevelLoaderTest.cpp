/*
 * Checks how a LevelLoader picks one level object from the profile's level number. Three shown
 * levels are built with a loader over them, frames run so that the loader starts, and then the
 * levels still active are compared. The level number has to be set before those frames, because
 * the loader acts on its start.
 */
#include <vector>

#include "foundation/LevelLoader.h"
#include "foundation/PlayerManager.h"
#include "game/support/GameTest.h"

class LevelLoaderTest : public GameTest {
protected:
    /// Three level objects, all shown, and a loader over them (plus an entry
    /// whose object is gone); the loader starts on the next frame.
    std::vector<engine::GameObject*> MakeLevels() {
        std::vector<engine::GameObject*> levels;
        for (int i = 0; i < 3; ++i)
            levels.push_back(engine::GameObject::Create("Level"));
        auto* loader = engine::GameObject::Create("Loader")->AddComponent<LevelLoader>();
        // The trailing null makes level 4 an entry inside the list that has no object to show.
        loader->Levels = {levels[0], levels[1], levels[2], nullptr};
        return levels;
    }
    static std::vector<bool> Shown(const std::vector<engine::GameObject*>& levels) {
        std::vector<bool> out;
        for (auto* go : levels)
            out.push_back(go->activeSelf());
        return out;
    }
};

TEST_F(LevelLoaderTest, ShowsOnlyTheCurrentLevelAndNothingOutOfRange) {
    struct Case {
        int curLevel;
        std::vector<bool> shown;
    };
    // Level numbers count from 1: 3 shows index 2, while 0 and -1 hide all three levels.
    const Case cases[] = {
        {1, {true, false, false}},  {3, {false, false, true}},   {0, {false, false, false}},
        {4, {false, false, false}}, {-1, {false, false, false}},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curLevel);
        auto levels = MakeLevels();
        PlayerManager::Instance->player.curLevel = c.curLevel;
        Frames();
        EXPECT_EQ(Shown(levels), c.shown);
    }
}

TEST_F(LevelLoaderTest, WithoutAProfileEveryLevelIsHidden) {
    auto levels = MakeLevels();
    Frames();
    EXPECT_EQ(Shown(levels), (std::vector<bool>{false, false, false}));
}
