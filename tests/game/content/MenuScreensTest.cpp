// The menu scene as the game builds it: which screen lies over which, the tip
// that leaves by itself, and the backdrops that keep one screen from showing
// through another.
#include <string>

#include "content/scenes/DrivingLayout.h"
#include "engine/input/InputState.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/CarManager.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "game/content/ContentTest.h"
#include "screens/popups/PopularizeViewPresenter.h"
#include "screens/popups/TipViewPresenter.h"

namespace {

using engine::GameObject;

class MenuScreensTest : public ContentTest {
protected:
    void Open() {
        Start("Garage");
        Frames(2);
    }
    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
    static bool StoredMute() { return engine::Storage::Files().GetBool("Mute", false); }
    void CloseSignInIfShown() {
        if (Shown("btnSignClose")) Press("btnSignClose");
    }
};

// The settings window answers the menu's and the garage's button from above
// them, and stays away until one of them asks for it.
TEST_F(MenuScreensTest, SettingsOpenOverTheScreenThatAsksForThem) {
    Open();
    ASSERT_TRUE(Shown("MenuPanel"));
    EXPECT_FALSE(Shown("imgSet"));
    Press("btnSet");
    ASSERT_TRUE(Shown("imgSet"));
    const bool before = StoredMute();
    Press("btnSound");
    EXPECT_NE(StoredMute(), before) << "the switch under the finger is the settings' one";
    Press("btnClose");
    EXPECT_FALSE(Shown("imgSet"));

    Press("btnPlay");
    CloseSignInIfShown();
    ASSERT_TRUE(Shown("GaragePanel"));
    EXPECT_FALSE(Shown("imgSet")) << "no settings window uninvited in the garage";
    Press("btnSet");
    Press("btnSound");
    EXPECT_EQ(StoredMute(), before);
}

// A tip is up for about two seconds, fades, ends switched off, and never
// stands between the finger and the screen below it.
TEST_F(MenuScreensTest, TheTipFadesAwayAndNeverTakesAPress) {
    Open();
    Press("btnPlay");
    CloseSignInIfShown();
    TipViewPresenter::Instance->UpdateTipMessage("Got 2000 Coins.");
    Frames(1);
    GameObject* panel = GameObject::Find("TipPanel");
    ASSERT_NE(panel, nullptr);
    for (auto* g : panel->GetComponentsInChildren<engine::Graphic>())
        EXPECT_FALSE(g->raycastTarget) << g->gameObject()->name;
    Frames(60);  // a second: fully shown
    auto* text = panel->transform()->Find("txtMessage")->gameObject()->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    Frames(81);  // 2.35 s: fading
    EXPECT_TRUE(Shown("TipPanel"));
    EXPECT_LT(text->color.a, 0.9f);
    EXPECT_GT(text->color.a, 0.0f);
    Frames(40);  // past 2.5 s
    EXPECT_FALSE(Shown("TipPanel"));
    // A new tip comes back in full.
    TipViewPresenter::Instance->UpdateTipMessage("Locked");
    Frames(1);
    EXPECT_TRUE(Shown("TipPanel"));
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
}

// Over the garage, the map selection's backdrop is all that a finger or an
// eye meets: no garage button answers through it, and nothing shows.
TEST_F(MenuScreensTest, ModalBackdropsBlockAndHideWhatLiesBeneath) {
    Open();
    PlayerManager::Instance->player.SetCoins(0);
    Press("btnPlay");
    CloseSignInIfShown();
    const engine::Vec2 nextCar = CentreOf("btnNextCar");
    Press("btnNext");
    ASSERT_TRUE(Shown("MapPanel"));
    const int car = CarManager::Instance->currentCar->id;
    TapAt(nextCar);
    EXPECT_EQ(CarManager::Instance->currentCar->id, car);

    for (const char* backdrop : {"MapPanel", "imgSign", "imgBonus", "imgSet", "SharePanel"}) {
        engine::Transform* t = Root("MenuCanvas")->transform()->FindDeep(backdrop);
        ASSERT_NE(t, nullptr) << backdrop;
        GameObject* go = t->gameObject();
        auto* image = go->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << backdrop;
        EXPECT_GE(image->color.a, 0.98f) << backdrop;
        EXPECT_TRUE(image->raycastTarget) << backdrop;
    }
}

// Each map is named after the road it loads.
TEST_F(MenuScreensTest, EachMapIsNamedByTheRoadItDrives) {
    Open();
    Press("btnPlay");
    CloseSignInIfShown();
    Press("btnNext");
    struct Case {
        int map;
        const char* title;
        content::scenes::Scenery scenery;
    };
    for (const Case& c : {Case{0, "COUNTRY ROAD", content::scenes::Scenery::Countryside},
                          Case{1, "CITY", content::scenes::Scenery::City}}) {
        GameObject* button = GameObject::Find("btnMap" + std::to_string(c.map));
        ASSERT_NE(button, nullptr);
        auto* caption =
            button->transform()->Find("Caption")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(caption->text, c.title);
        const Map& map = MapManager::Instance->mapList[static_cast<std::size_t>(c.map)];
        const auto layout = content::scenes::LayoutOfMap(c.map);
        EXPECT_EQ(layout.sceneName, map.SceneName());
        EXPECT_EQ(layout.scenery, c.scenery);
    }
}

// The promotion stands beside the mode choice: up with the mode page, gone
// with the map page and with the whole screen.
TEST_F(MenuScreensTest, ThePromotionComesWithTheModePage) {
    Open();
    Press("btnPlay");
    CloseSignInIfShown();
    Press("btnNext");
    EXPECT_FALSE(Shown("PopularizePanel"));
    Press("btnNext");  // the map page's: on to the modes
    ASSERT_TRUE(Shown("imgType"));
    EXPECT_TRUE(Shown("PopularizePanel"));
    Press("btnBack1");
    EXPECT_FALSE(Shown("PopularizePanel"));
    Press("btnNext");
    EXPECT_TRUE(Shown("PopularizePanel"));
    Press("btnBack");
    EXPECT_FALSE(Shown("PopularizePanel"));
}

// The garage's DAILY button opens the calendar at any time, so the countdown
// to the next reward can be looked at when nothing is due.
TEST_F(MenuScreensTest, TheDailyButtonOpensTheCalendarWhenNothingIsDue) {
    Open();
    Press("btnPlay");
    ASSERT_TRUE(Shown("imgSign")) << "the first reward greets a new player";
    Press("btnSign0");
    if (Shown("btnSignClose")) Press("btnSignClose");
    ASSERT_FALSE(Shown("imgSign"));
    Press("btnDaily");
    ASSERT_TRUE(Shown("imgSign"));
    EXPECT_TRUE(Shown("txtSign1")) << "the next day counts down";
    EXPECT_FALSE(Shown("btnSign1"));
    Press("btnSignClose");
    EXPECT_TRUE(Shown("GaragePanel"));
}

// The paint box and the upgrades open over the garage without covering any
// of its other controls, not even an edge of the browsing arrows either side.
TEST_F(MenuScreensTest, TheWorkshopPanelsLeaveTheGaragesControlsWhole) {
    Open();
    Press("btnPlay");
    CloseSignInIfShown();
    auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    for (const char* opener : {"btnColor", "btnUp"}) {
        Press(opener);
        const char* panelName = std::string(opener) == "btnColor" ? "imgColor" : "imgUp";
        GameObject* panel = GameObject::Find(panelName);
        ASSERT_NE(panel, nullptr) << panelName;
        const engine::Rect area = engine::RectTransform::ScreenRectOf(panel);
        for (auto* control : Root("MenuCanvas")->GetComponentsInChildren<engine::Selectable>()) {
            GameObject* go = control->gameObject();
            if (!go->activeInHierarchy() || go->transform()->IsChildOf(panel->transform()))
                continue;
            EXPECT_FALSE(overlaps(area, engine::RectTransform::ScreenRectOf(go)))
                << panelName << " covers " << go->name;
        }
        Press(opener);
    }
}

// A tip stands clear of the controls on screen: on the menu it does not lie
// across PLAY, in the garage it keeps the middle, which holds none.
TEST_F(MenuScreensTest, ATipCoversNoControlOnScreen) {
    Open();
    auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    auto tipRect = [] { return engine::RectTransform::ScreenRectOf(GameObject::Find("TipPanel")); };
    TipViewPresenter::Instance->UpdateTipMessage("Got 2000 Coins.");
    Frames(1);
    ASSERT_TRUE(Shown("TipPanel"));
    EXPECT_FALSE(
        overlaps(tipRect(), engine::RectTransform::ScreenRectOf(GameObject::Find("btnPlay"))));
    EXPECT_FALSE(
        overlaps(tipRect(), engine::RectTransform::ScreenRectOf(GameObject::Find("btnSet"))));

    Press("btnPlay");
    CloseSignInIfShown();
    TipViewPresenter::Instance->UpdateTipMessage("NOT Enough Coins");
    Frames(1);
    EXPECT_FLOAT_EQ(tipRect().center().y, 360) << "the garage's middle is free";
}

}  // namespace
