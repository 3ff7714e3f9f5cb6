/*
 * Exercises the settings window in the menu, outside a run: choices must be stored and shown again
 * on reopening, without touching a mirror object left in the list. The tests open the window
 * through its presenter, work the switches and drop-downs, and read the outcome from the shared
 * SetManager, the labels and the saved file.
 */
#include <gtest/gtest.h>

#include "game/screens/hud/ScreensTest.h"
#include "screens/pause/SetView.h"
#include "screens/pause/SetViewPresenter.h"

namespace {

/// The menu scene with its settings window.
class SetViewTest : public ScreensTest {
protected:
    void StartMenu() {
        StartSettingsMenu();
        // View() dereferences the presenter without a check, so its existence is established here.
        ASSERT_NE(SetViewPresenter::Instance.get(), nullptr);
    }
    static SetView* View() { return SetViewPresenter::Instance->setView.get(); }
};

TEST_F(SetViewTest, OpensWithCapitalisedLabelsAndTogglesWithLowerCaseOnes) {
    StartMenu();
    SetManager& settings = *SetManager::Instance;
    EXPECT_FALSE(Shown("imgSet"));
    SetViewPresenter::Instance->ShowSeting();
    ASSERT_TRUE(Shown("imgSet"));
    EXPECT_EQ(TextOf(View(), "txtSound"), "On");
    EXPECT_EQ(TextOf(View(), "txtMirrors"), "Off");

    Press("btnSound");
    EXPECT_TRUE(settings.SoundMute());
    // Toggling writes lower case and opening writes capitals, so the label's case tells which of
    // the two wrote it last.
    EXPECT_EQ(TextOf(View(), "txtSound"), "off");
    Press("btnSound");
    EXPECT_FALSE(settings.SoundMute()) << "two toggles leave the flag as it was";
    EXPECT_EQ(TextOf(View(), "txtSound"), "on");
    Press("btnMirrors");
    EXPECT_TRUE(settings.UseMirrors());
    EXPECT_EQ(TextOf(View(), "txtMirrors"), "on");

    // Reopened, it writes the capitalised labels again.
    Press("btnClose");
    EXPECT_FALSE(Shown("SetWindow"));
    SetViewPresenter::Instance->ShowSeting();
    EXPECT_EQ(TextOf(View(), "txtSound"), "On");
    EXPECT_EQ(TextOf(View(), "txtMirrors"), "On");
}

TEST_F(SetViewTest, ChoicesAreStoredForTheNextRunOnly) {
    StartMenu();
    SetManager& settings = *SetManager::Instance;
    // A mirror left over from an earlier run must not follow the switch here.
    auto* mirror = engine::GameObject::Create("OldMirror");
    mirror->SetActive(false);
    // Listed as a mirror but inactive, so it would turn active if the switch were applied to the
    // list.
    settings.mirrorList.emplace_back(mirror);

    SetViewPresenter::Instance->ShowSeting();
    ASSERT_TRUE(View()->dropControl->Pick(2));
    ASSERT_TRUE(View()->dropCamera->Pick(3));
    Press("btnMirrors");
    EXPECT_EQ(settings.ControlType(), 2);
    EXPECT_EQ(settings.CameraType(), 3);
    EXPECT_FALSE(mirror->activeSelf());
    // -1 is the fallback for a missing key, so reading 2 shows that the pick was written to
    // storage without waiting for the window to close.
    EXPECT_EQ(FilesOnDisk().GetInt(Set::STR_CONTROL, -1), 2);

    // Reopening shows what is stored.
    Press("btnClose");
    SetViewPresenter::Instance->ShowSeting();
    EXPECT_EQ(View()->dropControl->value(), 2);
    EXPECT_EQ(View()->dropCamera->value(), 3);
}

}  // namespace
