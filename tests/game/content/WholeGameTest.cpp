// The whole game loop on the real scenes, worked only by pointer presses on
// the widgets: menu, garage, map and mode, a run, and back to the garage.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CarManager.h"
#include "foundation/GameData.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "game/support/GameTest.h"
#include "screens/popups/QuitQuestion.h"
#include "session/GameMgr.h"

namespace {

class WholeGameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content::RegisterScenes();
    }
    void OnFreshProcess() override { content::RegisterScenes(); }

    /// Runs frames until the named widget is on screen; false after `limit` frames.
    bool WaitFor(const std::string& name, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (engine::GameObject::Find(name)) return true;
            Frames(1);
        }
        return false;
    }
    /// A finger taps the widget: down, a frame, up where it went down.
    void Tap(const std::string& name) {
        ASSERT_TRUE(WaitFor(name)) << name << " never came on screen";
        TapAt(CentreOf(name), 1, 2, 10);
    }
    void CloseSignInIfShown() {
        if (engine::GameObject::Find("btnSignClose")) Tap("btnSignClose");
    }
};

TEST_F(WholeGameTest, BuyUpgradeRunAndKeepEverythingInTheNextProcess) {
    Start("Garage");
    Frames(2);
    PlayerManager::Instance->player.SetCoins(6000);

    Tap("btnPlay");  // the menu opens the garage
    CloseSignInIfShown();
    Tap("btnNextCar");  // car 1, still locked
    ASSERT_EQ(CarManager::Instance->currentCar->id, 1);
    Tap("btnBuyCar");
    const int afterBuy = 6000 - GameData::price[1];
    ASSERT_EQ(PlayerManager::Instance->player.Coins(), afterBuy);
    ASSERT_FALSE(CarManager::Instance->currentCar->Locked());
    Tap("btnUp");  // the upgrade panel
    Tap("btnUpSpeed");
    const int afterUpgrade = PlayerManager::Instance->player.Coins();
    ASSERT_LT(afterUpgrade, afterBuy) << "the upgrade was paid for";
    const int speedLevel = CarManager::Instance->currentCar->SpeedLevel();
    ASSERT_EQ(speedLevel, 1);

    Tap("btnNext");  // to the map page
    Tap("btnMap1");
    Tap("btnNext");  // to the modes
    Tap("btnType2");
    Tap("btnPlay");
    Frames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Play1");
    ASSERT_EQ(MapManager::Instance->currentMap->type, Map::Type::Timer);

    // Drive: hold the throttle until the clock or a crash ends the run.
    ASSERT_TRUE(WaitFor("btnPause"));
    std::string pedal;
    for (const char* n : {"btnThrottleA", "btnThrottleG", "btnThrottleW"})
        if (engine::GameObject::Find(n)) pedal = n;
    ASSERT_FALSE(pedal.empty());
    engine::Vec2 p = CentreOf(pedal);
    Engine().input().PushPointer(1, engine::PointerPhase::Down, p);
    for (int i = 0; i < 60 * 90 && !GameMgr::Instance->runEnded(); ++i)
        Frames(1);
    ASSERT_TRUE(GameMgr::Instance->runEnded());
    Engine().input().PushPointer(1, engine::PointerPhase::Up, p);
    const int runCoins = GameMgr::Instance->coins;

    // Decline the continue where the crash offers one, then back to the menu scene.
    if (WaitFor("btnCancel", 200)) Tap("btnCancel");
    Tap("btnMenu");
    Frames(5);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Garage");
    EXPECT_TRUE(engine::GameObject::Find("btnNextCar"))
        << "after a run the menu scene opens on the garage";
    const int coins = PlayerManager::Instance->player.Coins();
    EXPECT_EQ(coins, afterUpgrade + runCoins);

    FreshProcess();
    Frames(2);
    const Car& car1 = CarManager::Instance->cars[1];
    EXPECT_FALSE(car1.Locked());
    EXPECT_EQ(car1.SpeedLevel(), speedLevel);
    EXPECT_EQ(PlayerManager::Instance->player.Coins(), coins);
}

}  // namespace

namespace {

TEST_F(WholeGameTest, ClosingTheGameOnTheMenuAsksFirst) {
    Start("Garage");
    Frames(2);
    EXPECT_TRUE(AskBeforeQuit()) << "the first close request puts the question up";
    Frames(1);
    EXPECT_TRUE(engine::GameObject::Find("btnYes"));
    EXPECT_FALSE(AskBeforeQuit()) << "asked again while it is up, the game quits";
    Tap("btnNo");
    EXPECT_FALSE(engine::GameObject::Find("btnYes"));
    Tap("btnExit");  // the menu's own exit button asks too
    EXPECT_TRUE(engine::GameObject::Find("btnYes"));
    Tap("btnYes");
    EXPECT_TRUE(Engine().quitRequested());
}

TEST_F(WholeGameTest, ClosingTheGameDuringARunQuitsAtOnce) {
    Start("Play0");
    Frames(2);
    EXPECT_FALSE(AskBeforeQuit());
}

}  // namespace
