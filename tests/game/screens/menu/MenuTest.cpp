/*
 * Checks what the main menu's buttons lead to and which screen the menu scene opens on. Each test
 * boots through Open, presses widgets by pointer, and reads the outcome from the visible panels,
 * the log, the effect source or the map screen's texts. GameMgr's menuBack flag carries the choice
 * between menu and garage over a scene load.
 */
#include <gtest/gtest.h>

#include "game/screens/menu/MenuSceneTest.h"
#include "host/GameImp.h"

namespace {

using MenuTest = MenuSceneTest;

TEST_F(MenuTest, FreshStartShowsMenuAndAfterARunTheGarageWhoseBackLeadsToTheMenu) {
    Open();
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_FALSE(Shown("GaragePanel"));

    // A run clears the flag; the menu scene then opens on the garage alone.
    GameMgr::Instance->menuBack = false;
    LoadScene("Garage");
    Frames(1);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_TRUE(Shown("GaragePanel"));
    EXPECT_TRUE(GameMgr::Instance->menuBack) << "opening the garage sets it again";

    // The garage's back button: hide itself, then the menu's ShowPanel.
    CarsViewPresenter::Instance->HidePanel();
    // The two calls go together: hiding the garage alone is not expected to bring the menu up.
    MenuViewPresenter::Instance->ShowPanel();
    EXPECT_TRUE(Shown("MenuPanel"));
}

TEST_F(MenuTest, PlayHidesTheMenuAndOpensTheGarage) {
    Open();
    Press(MenuView::btnPlay);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_TRUE(Shown("GaragePanel"));
}

TEST_F(MenuTest, RankSubmitsTheBestOfTheThreeRecordsAndLevelTheFirst) {
    Open();
    Player& p = PlayerManager::Instance->player;
    p.SetScore0(300);
    p.SetScore1(900);
    p.SetScore2(500);
    Press(MenuView::btnRank);
    EXPECT_TRUE(Log().Contains("submitScore:900"));
    // Has to come before the Level press, which logs 300 itself. The records are 300, 900 and 500,
    // so the best is the second.
    EXPECT_FALSE(Log().Contains("submitScore:300"));
    Press(MenuView::btnLevel);
    EXPECT_TRUE(Log().Contains("submitScore:300"));
}

TEST_F(MenuTest, ExitWithoutAHostAsksTheQuitQuestion) {
    Open();
    Press(MenuView::btnExit);
    // Stops the test if the pop-up is missing, since the lines below read its view and press its
    // buttons.
    ASSERT_TRUE(Shown("SharePanel"));
    EXPECT_TRUE(Shown(ShareView::btnYes));
    ShareView* quit = ShareViewPresenter::Instance->ViewComponent.get();
    EXPECT_EQ(TextOf(quit, ShareView::txtTitle), ShareView::QUIT);
    Press(ShareView::btnNo);
    EXPECT_FALSE(Shown("SharePanel"));
    EXPECT_TRUE(Shown("MenuPanel"));
}

class MenuClickTest : public MenuSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuClickTest, EveryButtonClicks) {
    Open();
    // Clears whatever already plays, so the click found afterwards comes from this press.
    SilenceEffects();
    Press(GetParam());
    EXPECT_EQ(PlayingEffect(), MusicName::click);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuClickTest,
                         ::testing::Values(MenuView::btnMore, MenuView::btnPlay, MenuView::btnExit,
                                           MenuView::btnRate, MenuView::btnShare, MenuView::btnRank,
                                           MenuView::btnLevel, MenuView::btnSet,
                                           MenuView::btnGetFree, MenuView::btnGame1),
                         [](const auto& param_info) { return std::string(param_info.param); });

TEST_F(MenuTest, RewardInTheMenuSceneRefreshesTheMapScreensCoins) {
    Open();
    OpenMaps();
    const int before = PlayerManager::Instance->player.Coins();
    // The map screen is already open, so its coin text must change without being opened again.
    GameImp().Reward("coins");
    EXPECT_EQ(TextOf(Map(), MapView::txtPlayerCoin), std::to_string(before + GameImp::RewardCoins));
}

}  // namespace
