/*
 * Plays through the map selection as a player does: choosing and buying maps, picking a mode, and
 * starting the drive. OpenWith brings each test to the open map page with the given locks and
 * coins; button presses then act on the shared MapManager, PlayerManager and GameMgr, and the
 * tests compare that state with what the page shows. The parameterized fixtures cover the price
 * limit, the police flag over one visit, and the scene that gets loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/menu/MenuSceneTest.h"

namespace {

class MapTest : public MenuSceneTest {
protected:
    /// Boots, locks the maps given, gives the player coins and opens the
    /// map selection from the garage.
    void OpenWith(std::vector<int> locked, int coins) {
        // Booting comes first, since the map list and the player are reached through instances of
        // the running game. Locks and coins are set before OpenMaps, so the page opens on the
        // final values. Only the maps listed are locked; the others keep the state they booted
        // with.
        Open();
        Press(MenuView::btnPlay);  // into the garage, as the player comes
        for (int i : locked)
            MapManager::Instance->mapList[static_cast<std::size_t>(i)].SetLocked(true);
        PlayerManager::Instance->player.SetCoins(coins);
        OpenMaps();
        Frames(1);
    }
    // The leading :: is needed because the base fixture has a static method Map that hides the
    // type's name here.
    static ::Map& MapAt(int i) {
        return MapManager::Instance->mapList[static_cast<std::size_t>(i)];
    }
    static bool Police() { return GameMgr::Instance->police; }
};

TEST_F(MapTest, MapPageShowsLockButtonsExactlyForLockedMapsWithTheirPrices) {
    OpenWith({1}, 0);
    EXPECT_TRUE(Shown(MapView::imgScene));
    EXPECT_FALSE(Shown(MapView::imgType));
    EXPECT_FALSE(Shown(MapView::btnLocked0));
    EXPECT_TRUE(Shown(MapView::btnLocked1));
    // Prices are filled in for both maps, although only map 1 is locked.
    EXPECT_EQ(TextOf(Map(), "txtMapPrice0"), "5000");
    EXPECT_EQ(TextOf(Map(), "txtMapPrice1"), "5000");
    EXPECT_FALSE(Shown("CarPos")) << "the car display hides behind the map selection";
    Press(MapView::btnBack);
    EXPECT_TRUE(Shown("CarPos"));
    EXPECT_TRUE(Shown("GaragePanel"));
}

TEST_F(MapTest, ChoosingALockedMapShowsUnLockedAndKeepsTheCurrentMap) {
    OpenWith({1}, 0);
    // The lock button covers the map on screen, so the choice comes as the view raises it.
    Map()->Send(ViewEvent::SelectedMap, 1);
    EXPECT_EQ(Tip(), "UnLocked");
    // currentMap points into mapList, so comparing addresses tells which entry is chosen, not
    // merely an equal one.
    EXPECT_EQ(MapManager::Instance->currentMap, &MapAt(0));
}

TEST_F(MapTest, ChoosingAMapMakesItCurrentAndMovesTheHighlightOntoIt) {
    OpenWith({}, 0);
    Press(MapView::btnMap1);
    EXPECT_EQ(MapManager::Instance->currentMap, &MapAt(1));
    // Centres are compared because frame and button may differ in size; half a pixel allows for
    // rounding.
    const auto frame = engine::RectTransform::ScreenRectOf(Widget(MapView::imgMapbg)).center();
    const auto button = engine::RectTransform::ScreenRectOf(Widget(MapView::btnMap1)).center();
    EXPECT_NEAR(frame.x, button.x, 0.5f);
    EXPECT_NEAR(frame.y, button.y, 0.5f);
}

TEST_F(MapTest, FramesStartOnTheChoiceThatLivesOnAcrossSceneLoads) {
    OpenWith({}, 0);
    Press(MapView::btnMap1);
    Press(MapView::btnNext);
    Press(MapView::btnType2);
    // With the flag cleared, the menu scene opens on the garage instead of the menu.
    GameMgr::Instance->menuBack = false;  // as after a run
    LoadScene("Garage");
    Frames(1);
    OpenMaps();
    Frames(1);
    // Looks the widget up on each call, because the scene load has built new ones.
    auto centre = [](const char* name) {
        return engine::RectTransform::ScreenRectOf(Widget(name)).center();
    };
    EXPECT_NEAR(centre(MapView::imgMapbg).x, centre(MapView::btnMap1).x, 0.5f);
    // The second frame is checked on the mode page, so that page has to be opened first.
    Press(MapView::btnNext);
    EXPECT_NEAR(centre(MapView::imgMapbg2).x, centre(MapView::btnType2).x, 0.5f);
}

// One attempt to buy map 1: the coins held before, whether the purchase succeeds, and the coins
// left.
struct Purchase {
    int coins;
    bool bought;
    int coinsAfter;
};

class MapPurchaseTest : public MapTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(MapPurchaseTest, BuyingAMapNeedsItsFullPrice) {
    const Purchase c = GetParam();
    OpenWith({1}, c.coins);
    Press(MapView::btnLocked1);
    EXPECT_EQ(PlayerManager::Instance->player.Coins(), c.coinsAfter);
    EXPECT_EQ(MapAt(1).Locked(), !c.bought);
    EXPECT_EQ(Shown(MapView::btnLocked1), !c.bought);
    // A purchase also selects the map; a refused one leaves the choice on map 0.
    EXPECT_EQ(MapManager::Instance->currentMap, c.bought ? &MapAt(1) : &MapAt(0));
    EXPECT_EQ(TextOf(Map(), MapView::txtPlayerCoin), std::to_string(c.coinsAfter));
    if (!c.bought) {
        EXPECT_EQ(Tip(), "NOT Enough Coins");
    }
}

// The price is 5000: 4999 is one coin short and stays untouched, 5000 is just enough and leaves 0,
// and 7000 leaves 2000.
INSTANTIATE_TEST_SUITE_P(Coins, MapPurchaseTest,
                         ::testing::Values(Purchase{4999, false, 4999}, Purchase{5000, true, 0},
                                           Purchase{7000, true, 2000}),
                         [](const auto& param_info) {
                             // The coins serve as the test name, so each case needs a different
                             // amount.
                             return std::to_string(param_info.param.coins);
                         });

TEST_F(MapTest, AnUnlockedMapIsNotPaidForAgain) {
    OpenWith({}, 6000);
    // An unlocked map shows no lock button to press, so the presenter is called directly. The 6000
    // coins would cover the price, so a second charge would show.
    MapViewPresenter::Instance->UnLockedMap(0);
    EXPECT_EQ(PlayerManager::Instance->player.Coins(), 6000);
}

TEST_F(MapTest, BoughtMapStaysUnlockedInTheNextProcess) {
    OpenWith({1}, 5000);
    Press(MapView::btnLocked1);
    FreshProcess();
    Frames(2);
    // The map is fetched again through MapAt rather than kept in a reference across the restart,
    // as the list may have been rebuilt.
    EXPECT_FALSE(MapAt(1).Locked());
}

// The buttons pressed in order during one visit, then the police flag and map 0's type expected at
// the end.
struct PoliceCase {
    const char* name;
    std::vector<std::string> presses;
    bool police;
    Map::Type type;
};

class MapPoliceTest : public MapTest, public ::testing::WithParamInterface<PoliceCase> {};

TEST_P(MapPoliceTest, ThePoliceFlagFollowsTheModesChosenDuringOneVisit) {
    const PoliceCase& c = GetParam();
    OpenWith({}, 0);
    MapAt(0).type = Map::Type::No;
    // OpenWith has already opened the selection once, so the flag is raised after it and the
    // second OpenMaps has to clear it. Otherwise TimerOnly and NoChoice would end with true.
    GameMgr::Instance->police = true;  // left over from an earlier visit
    OpenMaps();
    Frames(1);
    for (const std::string& name : c.presses)
        Press(name);
    EXPECT_EQ(Police(), c.police);
    EXPECT_EQ(MapAt(0).type, c.type);
}

// Choosing btnType0 raises the flag for the rest of the visit: neither a later Timer choice nor
// going back to the map page with btnBack1 lowers it. NoChoice keeps the type No that the test set
// beforehand.
INSTANTIATE_TEST_SUITE_P(
    Visits, MapPoliceTest,
    ::testing::Values(
        PoliceCase{"TimerOnly", {MapView::btnNext, MapView::btnType2}, false, Map::Type::Timer},
        PoliceCase{"OneThenTimer",
                   {MapView::btnNext, MapView::btnType0, MapView::btnType2},
                   true,
                   Map::Type::Timer},
        PoliceCase{"OneThenBackAndAgain",
                   {MapView::btnNext, MapView::btnType0, MapView::btnBack1, MapView::btnNext,
                    MapView::btnType3},
                   true,
                   Map::Type::No},
        PoliceCase{"NoChoice", {MapView::btnNext}, false, Map::Type::No}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MapTest, OpeningTheMapSelectionAnewClearsThePolice) {
    OpenWith({}, 0);
    Press(MapView::btnNext);
    Press(MapView::btnType0);
    // btnBack leaves the selection altogether, so the next opening counts as a new visit, unlike
    // btnBack1.
    Press(MapView::btnBack);
    OpenMaps();
    EXPECT_FALSE(Police());
}

TEST_F(MapTest, ModePageShowsThePlayersRecords) {
    OpenWith({}, 0);
    Player& p = PlayerManager::Instance->player;
    // Three different values, not in order of size, so that swapped or sorted columns would be
    // noticed. They are set before the mode page opens.
    p.SetScore0(300);
    p.SetScore1(900);
    p.SetScore2(500);
    Press(MapView::btnNext);
    EXPECT_TRUE(Shown(MapView::imgType));
    EXPECT_FALSE(Shown(MapView::imgScene));
    EXPECT_EQ(TextOf(Map(), "txtTypeScore0"), "300");
    EXPECT_EQ(TextOf(Map(), "txtTypeScore1"), "900");
    EXPECT_EQ(TextOf(Map(), "txtTypeScore2"), "500");
}

// The type is both given to the map beforehand and expected after loading; police is the flag that
// must result from it.
struct PlayCase {
    int map;
    Map::Type type;
    bool police;
};

class MapPlayTest : public MapTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(MapPlayTest, PlayLoadsTheCurrentMapsSceneWithTheTypeItHad) {
    const PlayCase& c = GetParam();
    OpenWith({}, 0);
    // No mode button is pressed in this test, so Play has to work from the type the map already
    // has: One ends with the flag set, Timer without it.
    MapAt(c.map).type = c.type;
    Press(c.map == 1 ? MapView::btnMap1 : MapView::btnMap0);
    Press(MapView::btnNext);
    Press(MapView::btnPlay);
    // Gives the requested scene load a frame to take effect before the active scene is read.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Play" + std::to_string(c.map));
    EXPECT_EQ(MapManager::Instance->currentMap->type, c.type);
    EXPECT_EQ(GameMgr::Instance->police, c.police);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapPlayTest,
                         ::testing::Values(PlayCase{0, Map::Type::One, true},
                                           PlayCase{1, Map::Type::One, true},
                                           PlayCase{1, Map::Type::Timer, false}),
                         [](const auto& param_info) {
                             // Map and type together keep the names apart, as map 1 appears twice.
                             return "Map" + std::to_string(param_info.param.map) + "Type" +
                                    std::to_string(static_cast<int>(param_info.param.type));
                         });

}  // namespace
