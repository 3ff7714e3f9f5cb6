/*
 * Works the Controls page of the settings window the way a player would: open it, click an
 * action's row, press a key, then read the row's text. Results are checked in the page's labels,
 * in the KeyMap bindings and in the stored value. FreshProcess stands between a change and a later
 * read where the test asks whether the change was saved.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "foundation/KeyMap.h"
#include "game/screens/hud/ScreensTest.h"
#include "screens/controls/ControlsView.h"
#include "screens/controls/ControlsViewPresenter.h"
#include "screens/pause/SetViewPresenter.h"

namespace {

using engine::Key;

/// The menu scene's settings window with its Controls page.
class ControlsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartSettingsMenu();
    }
    // The page is reached through the settings window, so that must be shown first. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void OpenPage() {
        SetViewPresenter::Instance->ShowSeting();
        Frames(1);
        Press(ControlsView::btnControls);
        ASSERT_TRUE(Shown(ControlsView::imgControls));
    }
    // Press and release each get their own frame, so the game sees the key go down before it comes
    // up.
    void PressKey(Key k) {
        Engine().input().PushKey(k, true);
        Frames(1);
        Engine().input().PushKey(k, false);
        Frames(1);
    }
    static ControlsView* View() { return ControlsViewPresenter::Instance->ViewComponent.get(); }
    // Row widgets are named by the action's enum value, so the text read here depends on the page
    // using the same numbering.
    static std::string KeysOfRow(ControlAction a) {
        return TextOf(View(), ControlsView::KeyText(static_cast<int>(a)));
    }
    static std::string RowButton(ControlAction a) {
        return ControlsView::KeyButton(static_cast<int>(a));
    }
};

TEST_F(ControlsTest, ClickingARowAndPressingAKeyRebindsIt) {
    OpenPage();
    EXPECT_EQ(KeysOfRow(ControlAction::Throttle), "Up / W");
    EXPECT_EQ(TextOf(View(), ControlsView::PadText(static_cast<int>(ControlAction::Throttle))),
              "RT");
    EXPECT_EQ(KeysOfRow(ControlAction::Boost), "Shift / Space");

    Press(RowButton(ControlAction::Throttle));
    EXPECT_EQ(KeysOfRow(ControlAction::Throttle), "press a key");
    PressKey(Key::X);
    // The chosen key replaces both defaults, not just one of them.
    EXPECT_EQ(KeysOfRow(ControlAction::Throttle), "X");
    // -1 means that no row is waiting for a key.
    EXPECT_EQ(ControlsViewPresenter::Instance->waitingRow(), -1);
    EXPECT_EQ(FilesOnDisk().GetInt("INT_KEY_THROTTLE", 0), static_cast<int>(Key::X));

    // A key pressed while no row waits changes nothing.
    PressKey(Key::J);
    EXPECT_EQ(KeysOfRow(ControlAction::Throttle), "X");

    Press(ControlsView::btnCloseControls);
    EXPECT_FALSE(Shown(ControlsView::imgControls));
    EXPECT_TRUE(Shown(SetView::imgSet)) << "the settings window stays open under the page";
}

TEST_F(ControlsTest, AKeyInUseOrKeptByTheWindowIsRefusedWithATip) {
    OpenPage();
    struct Case {
        Key key;
        const char* tip;
    };
    for (Case c :
         {Case{Key::S, "S is used by Brake"}, Case{Key::F11, "F11 is kept for the window"}}) {
        // The row is clicked again for each case, so each key arrives while Horn is waiting.
        Press(RowButton(ControlAction::Horn));
        PressKey(c.key);
        EXPECT_EQ(TextOf(View(), ControlsView::txtKeysHint), c.tip);
        EXPECT_EQ(KeysOfRow(ControlAction::Horn), "H");
        // The refused S must stay with Brake. The parentheses keep the macro from splitting the
        // braced list at its comma.
        EXPECT_EQ(KeyMap::KeysOf(ControlAction::Brake), (std::vector<Key>{Key::DownArrow, Key::S}));
    }
}

TEST_F(ControlsTest, ResetBringsBackTheDefaultsForTheNextStartToo) {
    OpenPage();
    Press(RowButton(ControlAction::Camera));
    PressKey(Key::V);
    EXPECT_EQ(KeysOfRow(ControlAction::Camera), "V");
    // The first restart shows that the rebind was stored; the one after the reset shows that the
    // default comes back from storage as well, not just on the open page.
    FreshProcess();
    Frames(1);
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Camera), std::vector<Key>{Key::V});

    OpenPage();
    EXPECT_EQ(KeysOfRow(ControlAction::Camera), "V") << "the page shows the stored key";
    Press(ControlsView::btnResetKeys);
    EXPECT_EQ(KeysOfRow(ControlAction::Camera), "C");
    FreshProcess();
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Camera), std::vector<Key>{Key::C});
}

}  // namespace
