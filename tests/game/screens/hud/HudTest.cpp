/*
 * Runs the driving scene and checks the HUD in both directions. Values pushed in through the
 * session's screens or the view presenters are read back as texts, fills, colours and visibility,
 * while pointer events on the widgets are read back from the input system, the car and the game
 * manager. Each test begins with StartDriving, because the panel, the car and the built widgets
 * are there only once the scene is loaded and its first step has run. The pointer helpers push an
 * event and run a frame, so its effect can be asserted on the next line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/screens/hud/ScreensTest.h"
#include "screens/framework/NumberFormat.h"
#include "screens/hud/RunScreens.h"
#include "session/SteeringWheel.h"

namespace {

using HudTest = ScreensTest;

// Gives null while there is no presenter. TextOf turns that into a test failure, but a direct
// Info()->GetText call needs StartDriving to have run.
GameInfoView* Info() {
    return GameInfoViewPresenter::Instance ? GameInfoViewPresenter::Instance->ViewComponent.get()
                                           : nullptr;
}

TEST_F(HudTest, TheRunWritesThePanelInItsFormats) {
    StartDriving(Map::Type::One);
    // The run reaches the panel through the session's screens.
    SessionScreens& screens = Mgr().Screens();
    // Everything below writes through this reference, so the test stops here if the session holds
    // some other kind of screens.
    ASSERT_NE(dynamic_cast<RunScreens*>(&screens), nullptr);

    // Speed is cut, not rounded: 79.9 shows 79 and 212.99 shows 212.
    struct {
        float speed;
        const char* shown;
    } speeds[] = {{79.9f, "79"}, {0.4f, "0"}, {80, "80"}, {212.99f, "212"}};
    for (auto& c : speeds) {
        screens.UpdateCurrentSpeed(c.speed);
        EXPECT_EQ(TextOf(Info(), "txtCurrentSpeed"), c.shown) << c.speed;
    }
    // Gears count from zero inside and from one on the panel, so 0 reads "1" and 4 reads "5".
    for (int gear : {0, 4}) {
        screens.UpdateGear(gear);
        EXPECT_EQ(TextOf(Info(), "txtCurrentGear"), std::to_string(gear + 1));
    }
    // One decimal with ties going to the even digit: 2.25 and 2.75 are exact in binary, so they
    // are true ties and become 2.2 and 2.8. A trailing zero is dropped, hence "3".
    struct {
        float seconds;
        const char* shown;
    } streaks[] = {{2.25f, "2.2"}, {2.75f, "2.8"}, {3.0f, "3"}, {0.02f, "0"}};
    for (auto& c : streaks) {
        screens.UpdateHighSpeed(c.seconds);
        EXPECT_EQ(TextOf(Info(), "txtHighSpeed"), c.shown) << c.seconds;
    }
    // Distance has up to two decimals under the same tie rule: 3.125 gives 3.12, and 4.1 is not
    // padded to 4.10.
    GameInfoViewPresenter::Instance->UpdateDistance(3.125f);
    EXPECT_EQ(TextOf(Info(), "txtDis"), "3.12");
    GameInfoViewPresenter::Instance->UpdateDistance(4.1f);
    EXPECT_EQ(TextOf(Info(), "txtDis"), "4.1");
    screens.UpdateTime(59);
    EXPECT_EQ(TextOf(Info(), "txtTime"), "59");
}

TEST_F(HudTest, KeptTextsFollowEveryValueTheRunWrites) {
    // The panel formats a number only when what it shows changes: whatever
    // order the values come in, the text is always the one of the last value.
    StartDriving(Map::Type::One);
    SessionScreens& screens = Mgr().Screens();

    // A streak growing step by step, then values at and around half-tenths,
    // where the shown tenth turns on the value's shortest decimal text.
    std::vector<float> streaks;
    // Steps of 0.02 climb to about 8, so roughly five values in a row share one shown tenth. That
    // covers both keeping a text and replacing it.
    float streak = 0;
    for (int i = 0; i < 400; ++i)
        streaks.push_back(streak += 0.02f);
    // Each value is followed by its nearest float neighbours below and above, then by itself
    // again, so the text may have to change and change back over the smallest possible step.
    for (float half : {0.05f, 0.15f, 0.85f, 2.25f, 2.75f, 10.45f, 999.95f}) {
        streaks.push_back(half);
        streaks.push_back(std::nextafter(half, 0.0f));
        streaks.push_back(std::nextafter(half, 1e9f));
        streaks.push_back(half);
    }
    // Small negatives, negative zero and a large value test the ends of the format; the equal
    // pairs test a write that changes nothing.
    streaks.insert(streaks.end(), {-0.04f, 0.04f, -0.0f, 1e7f, 1e7f, 2.2f, 2.2f});
    // The expected text comes from NumberFormat itself, so this checks that the panel agrees with
    // the formatter on every write, not the formatter's own rules.
    for (float f : streaks) {
        screens.UpdateHighSpeed(f);
        ASSERT_EQ(TextOf(Info(), "txtHighSpeed"), NumberFormat::RoundedEven(f, 1)) << f;
    }

    // 79.9 and 79.1 share a text, as do the two 80s. 3e9 is beyond a signed 32-bit integer and
    // 3e10 beyond an unsigned one, so a whole-number key of that width could not tell such speeds
    // apart.
    const float speeds[] = {79.9f, 79.1f, 80, 80, -0.5f, 0.4f, 3e9f, 3e10f, 212.99f, 212};
    for (float speed : speeds) {
        screens.UpdateCurrentSpeed(speed);
        ASSERT_EQ(TextOf(Info(), "txtCurrentSpeed"), NumberFormat::Truncated(speed)) << speed;
    }

    // A label written over from elsewhere gets the run's text back at the
    // next write, changed value or not.
    Info()->GetText("txtCurrentSpeed")->text = "?";
    // The loop ended on 212, and 212.5 is cut to 212 too: the shown number is unchanged, yet the
    // "?" must go.
    screens.UpdateCurrentSpeed(212.5f);
    EXPECT_EQ(TextOf(Info(), "txtCurrentSpeed"), "212");
    screens.UpdateGear(2);
    Info()->GetText("txtCurrentGear")->text = "?";
    screens.UpdateGear(2);
    EXPECT_EQ(TextOf(Info(), "txtCurrentGear"), "3");
}

TEST_F(HudTest, EachScoreReplaysThePassEffectAndTheBadgeAppearsOncePerStreak) {
    StartDriving(Map::Type::One);
    // The pass counter is compared with passBefore, which takes out whatever attaching it counted.
    // The badge is compared with plain totals, so its object has to be hidden at this point.
    auto* pass = Info()->GetText("txtPassScore")->gameObject()->AddComponent<ShowCounter>();
    auto* badge = Info()->GetImage("imgHighSpeed")->gameObject()->AddComponent<ShowCounter>();
    const int passBefore = pass->enables;

    // No frame runs between the two updates, and each must still enable the text anew; leaving it
    // active from the first score would count only once.
    Mgr().score = 5;
    Mgr().UpdateScore();
    Mgr().score = 10;
    Mgr().UpdateScore();
    EXPECT_EQ(TextOf(Info(), "txtScore"), "10");
    EXPECT_EQ(pass->enables - passBefore, 2);
    EXPECT_TRUE(Shown("txtPassScore"));

    SessionScreens& screens = Mgr().Screens();
    for (int i = 0; i < 5; ++i)
        screens.ShowOrHideHighSpeed(true);
    EXPECT_TRUE(Shown("imgHighSpeed"));
    EXPECT_EQ(badge->enables, 1);
    // Hiding ends the streak and hiding again changes nothing, so the next show is the badge's
    // second.
    screens.ShowOrHideHighSpeed(false);
    screens.ShowOrHideHighSpeed(false);
    EXPECT_FALSE(Shown("imgHighSpeed"));
    screens.ShowOrHideHighSpeed(true);
    EXPECT_EQ(badge->enables, 2);
}

class HudModeTest : public ScreensTest, public ::testing::WithParamInterface<Map::Type> {};

TEST_P(HudModeTest, OnlyTheTimerModeShowsTheClockAndAZoneTintsIt) {
    const Map::Type mode = GetParam();
    StartDriving(mode);
    // Checked both ways: the clock must be there in Timer and absent in the other three modes.
    EXPECT_EQ(Shown("imgTime"), mode == Map::Type::Timer);
    Mgr().Screens().SetImgColorBgColor(engine::Color::green());
    EXPECT_EQ(Info()->GetImage("imgTimeBg")->color, engine::Color::green());
}

INSTANTIATE_TEST_SUITE_P(Modes, HudModeTest,
                         ::testing::Values(Map::Type::One, Map::Type::Two, Map::Type::Timer,
                                           Map::Type::No));

TEST_F(HudTest, TheGaugeIsFullAtTenAndStartsWithTheCarsReserve) {
    StartDriving(Map::Type::One);
    engine::Image* gauge = ui.controls->imgFull.get();
    ASSERT_NE(gauge, nullptr);
    // A unit of reserve fills a tenth of the gauge, capped at full: 5 gives 0.5, while 25 would
    // give 2.5 and stays at 1.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), std::min(Car()->Fuel * 0.1f, 1.0f));
    struct {
        float reserve, fill;
    } cases[] = {{10, 1}, {0, 0}, {5, 0.5f}, {25, 1}};
    for (auto& c : cases) {
        GameViewPresenter::Instance->UpdateFull(c.reserve);
        EXPECT_FLOAT_EQ(gauge->fillAmount(), c.fill) << c.reserve;
    }
}

// An empty tank dims the boost button; a refilled one shows it as it was.
TEST_F(HudTest, TheBoostButtonIsDimWhileTheTankIsEmpty) {
    StartDriving(Map::Type::One);
    auto* face = Widget("btnFull")->GetComponent<engine::Image>();
    // Any reserve above zero lights the button; this one supplies the reference colour.
    GameViewPresenter::Instance->UpdateFull(3);
    const engine::Color ready = face->color;
    EXPECT_FALSE(ui.controls->FullDimmed());
    for (int i = 0; i < 2; ++i) {  // told twice, dimmed once
        GameViewPresenter::Instance->UpdateFull(0);
        EXPECT_TRUE(ui.controls->FullDimmed());
        EXPECT_LT(face->color.r + face->color.g + face->color.b, ready.r + ready.g + ready.b);
    }
    GameViewPresenter::Instance->UpdateFull(0.5f);
    EXPECT_FALSE(ui.controls->FullDimmed());
    // Exact equality: being dimmed twice must not leave the restored colour darker.
    EXPECT_EQ(face->color, ready);
}

// The first run gets one hint on how to score, once the countdown is over;
// it leaves by itself, and later runs go without it.
TEST_F(HudTest, TheFirstRunShowsTheScoringHintOnce) {
    StartDriving(Map::Type::One);
    EXPECT_FALSE(Shown("PassHint")) << "not during the countdown";
    // Raising the flag by hand ends the countdown without waiting for it.
    Mgr().start = true;
    Frames(2);
    EXPECT_TRUE(Shown("PassHint"));
    Frames(60 * 5);
    EXPECT_FALSE(Shown("PassHint"));

    // Only the scene is loaded again, not the process, so what the first run left behind still
    // counts.
    LoadScene("Play0");
    Steps(1);
    Mgr().start = true;
    Frames(2);
    EXPECT_FALSE(Shown("PassHint")) << "a second run knows how to score";
}

class HudLayoutTest : public ScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(HudLayoutTest, TheStoredControlTypeShowsItsLayoutOnly) {
    const int control = GetParam();
    const char* groups[] = {"ControlG", "ControlA", "ControlW"};
    const char* throttles[] = {"btnThrottleG", "btnThrottleA", "btnThrottleW"};
    StartDriving(Map::Type::One, control);
    // The control type is the index into both arrays: type 1 must show ControlA and btnThrottleA
    // and hide the other two pairs.
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(Shown(groups[g]), g == control) << groups[g];
        EXPECT_EQ(Shown(throttles[g]), g == control) << throttles[g];
    }
    for (const char* shared : {"btnFull", "btnHorn", "btnCamera", "btnPause"})
        EXPECT_TRUE(Shown(shared)) << shared;
    EXPECT_EQ(Car()->wheelControl, control != 0);
}

INSTANTIATE_TEST_SUITE_P(ControlTypes, HudLayoutTest, ::testing::Values(0, 1, 2));

TEST_F(HudTest, PedalsActWhileHeldAndASlidOffFingerStillReleases) {
    StartDriving(Map::Type::One, 1);
    Down("btnThrottleA");
    EXPECT_EQ(Input()->motorInput, 1);
    // The finger slides off the pedal and lifts over empty road.
    MoveTo({640, 360});
    // UpAt lifts at a free position, whereas Up would aim at the pedal's centre. The release must
    // therefore follow the pointer that pressed, not what lies under it.
    UpAt({640, 360});
    EXPECT_EQ(Input()->motorInput, 0);

    Down("btnBrakeA", 2);
    EXPECT_EQ(Input()->handBrake, 1);
    EXPECT_TRUE(Car()->rearLight->activeSelf());
    Up("btnBrakeA", 2);
    EXPECT_EQ(Input()->handBrake, 0);
    EXPECT_FALSE(Car()->rearLight->activeSelf());

    // Two fingers hold both directions at once; the flags are separate, so neither press cancels
    // the other.
    Down("btnSteerLeft", 3);
    Down("btnSteerRight", 4);
    EXPECT_TRUE(Input()->left);
    EXPECT_TRUE(Input()->right);
    Up("btnSteerLeft", 3);
    Up("btnSteerRight", 4);
    EXPECT_FALSE(Input()->left);
    EXPECT_FALSE(Input()->right);
}

TEST_F(HudTest, DraggingTheOnScreenWheelSteers) {
    StartDriving(Map::Type::One, 2);
    ASSERT_EQ(Input()->steeringWheel.get(), ui.wheel);
    engine::Rect r = engine::RectTransform::ScreenRectOf(ui.wheel->gameObject());
    const engine::Vec2 c = r.center();
    // A quarter turn about the centre, from 0.4 of the height along y to 0.4 along x. The middle
    // point (0.2, 0.35) lies at nearly the same radius, about 30 degrees on, so the wheel is led
    // along an arc.
    DownAt({c.x, c.y + r.height * 0.4f});
    MoveTo({c.x + r.height * 0.2f, c.y + r.height * 0.35f});
    MoveTo({c.x + r.height * 0.4f, c.y});
    EXPECT_GT(ui.wheel->wheelAngle, 45);
    EXPECT_GT(Input()->steerInput, 0);
    UpAt({c.x + r.height * 0.4f, c.y});
}

TEST_F(HudTest, HornSoundsAtBothEdgesAndTheCameraMovesOnThePressOnly) {
    StartDriving(Map::Type::One);
    Down("btnHorn");
    EXPECT_EQ(PlayingEffect(), MusicName::Car_Horn2);
    // Silences the press, so the sound found after the release must be a new one.
    Effects()->Stop();
    Up("btnHorn");
    EXPECT_EQ(PlayingEffect(), MusicName::Car_Horn2);

    const int start = Mgr().currentCameraParentIndex;
    Down("btnCamera");
    EXPECT_EQ(Mgr().currentCameraParentIndex, (start + 1) % GameMgr::CameraCount);
    EXPECT_EQ(PlayingEffect(), MusicName::click);
    Effects()->Stop();
    Up("btnCamera");
    EXPECT_EQ(Mgr().currentCameraParentIndex, (start + 1) % GameMgr::CameraCount);
    EXPECT_EQ(PlayingEffect(), MusicName::click);
    // With the press above this makes four steps, which end on the starting camera only if
    // CameraCount divides four.
    for (int i = 0; i < 3; ++i)
        Press("btnCamera");
    EXPECT_EQ(Mgr().currentCameraParentIndex, start);
}

TEST_F(HudTest, BoostRaisesTheTopSpeedWhileHeld) {
    StartDriving(Map::Type::One);
    ASSERT_GT(Car()->Fuel, 0);
    const float top = Car()->MaxSpeed;
    Down("btnFull");
    EXPECT_TRUE(Mgr().useFull);
    EXPECT_TRUE(Car()->useFull);
    EXPECT_FLOAT_EQ(Car()->MaxSpeed, top + GameMgr::BoostSpeedGain);
    Up("btnFull");
    EXPECT_FALSE(Mgr().useFull);
    EXPECT_FLOAT_EQ(Car()->MaxSpeed, top);
}

TEST_F(HudTest, ControlsHeldWhenThePanelGoesAreReleased) {
    StartDriving(Map::Type::One);
    Down("btnThrottleG", 1);
    Down("btnFull", 2);
    // Read while boost is held, so it already contains the gain that pausing must take off again.
    const float boosted = Car()->MaxSpeed;
    // A third finger pauses while the first two are still down, so the release has to come from
    // the panel going away, not from a pointer event.
    Press("btnPause", 3);
    EXPECT_EQ(Input()->motorInput, 0);
    EXPECT_FALSE(Mgr().useFull);
    EXPECT_FLOAT_EQ(Car()->MaxSpeed, boosted - GameMgr::BoostSpeedGain);
    // The fingers lift over the pause screen; nothing is left held.
    UpAt({10, 10}, 1);
    UpAt({10, 10}, 2);
    Press("btnResume");
    EXPECT_EQ(Input()->motorInput, 0);
    EXPECT_FALSE(Mgr().useFull);
}

}  // namespace
