/*
 * Drives a run to its end, by a crash or by the clock, and checks what the end screen shows, when
 * game time stops and where its buttons lead. A crash has two stages: the figures come up at once
 * while time still runs, and a second later the crash panel offers to continue or decline and the
 * time scale drops to 0. Running out of time skips that wait and goes straight to the results. The
 * tests work on the shared session manager and player profile, so StartDriving comes first.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/host/Host.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/hud/ScreensTest.h"
#include "game/support/FakeHost.h"

namespace {

class OverTest : public ScreensTest {
protected:
    // Looked up anew on each call, because a restart replaces the presenter and its view.
    static OverView* View() {
        return OverViewPresenter::Instance ? OverViewPresenter::Instance->ViewComponent.get()
                                           : nullptr;
    }
    /// A run with figures, ended by a crash the way the car reports one.
    void Crash() {
        // The flag is raised before the call, and no collision object is passed, so the ending
        // can't depend on one.
        Mgr().over = true;
        Mgr().CarCollisionOver(nullptr);
    }
    void SetFigures() {
        Mgr().score = 30;
        Mgr().coins = 42;
        // 12.25 and 2.75 are exact in binary, so both are true ties at one decimal. The texts 12.2
        // and 2.8 pin rounding to the even digit.
        Mgr().distance = 12.25f;
        Mgr().miss = 6;
        Mgr().highSpeedAll = 2.75f;
    }
};

TEST_F(OverTest, ACrashHidesTheHudAtOnceAndFreezesASecondLaterOnTheCrashPanel) {
    StartDriving(Map::Type::One);
    SetFigures();
    Crash();
    EXPECT_TRUE(Shown("OverPanel"));
    EXPECT_FALSE(Shown("ControlsPanel"));
    EXPECT_FALSE(Shown("InfoPanel"));
    EXPECT_FALSE(Shown("imgCrashed"));
    EXPECT_FALSE(Shown("imgOver"));
    EXPECT_EQ(TextOf(View(), "txtScore"), "30");
    EXPECT_EQ(TextOf(View(), "txtCoins"), "42");
    // The best already reads 30, so the run's score has to be recorded before the panel is filled.
    EXPECT_EQ(TextOf(View(), "txtHightScore"), "30");
    EXPECT_EQ(TextOf(View(), "txtDistance"), "12.2");
    EXPECT_EQ(TextOf(View(), "txtMiss"), "6");
    EXPECT_EQ(TextOf(View(), "txtHighSpeed"), "2.8");

    // The scene keeps running at normal speed in between.
    const auto steps = engine::Time::fixedStepCount();
    // 0.9 s stays short of the crash panel's second. 44 steps in that time need about 49 fixed
    // steps a second, so slowed game time would fail here.
    RunGameSeconds(0.9);
    EXPECT_GE(engine::Time::fixedStepCount() - steps, 44);
    EXPECT_FALSE(Shown("imgCrashed"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // 0.9 + 0.15 = 1.05 s since the crash, just past the second.
    RunGameSeconds(0.15);
    EXPECT_TRUE(Shown("imgCrashed"));
    EXPECT_TRUE(Shown("btnFree"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(OverTest, ContinuingKeepsTheRunsCountersAndCrashingAgainWaitsItsSecond) {
    StartDriving(Map::Type::One);
    SetFigures();
    // Read before the crash, since the run's 42 coins go into the profile when it ends. Continuing
    // must neither pay them again nor take them back.
    const int coinsBefore = PlayerManager::Instance->player.Coins();
    Crash();
    RunGameSeconds(1.05);
    ASSERT_TRUE(Shown("btnFree"));

    Press("btnFree");
    EXPECT_FALSE(Shown("OverPanel"));
    EXPECT_TRUE(Shown("ControlsPanel"));
    EXPECT_TRUE(Shown("InfoPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Mgr().GameState(), GameState::PLAY);
    EXPECT_FALSE(Mgr().over);
    EXPECT_EQ(Mgr().score, 30);
    EXPECT_EQ(Mgr().coins, 42);
    EXPECT_EQ(PlayerManager::Instance->player.Coins(), coinsBefore + 42)
        << "the coins were paid once, when the run ended";

    // The first crash's second is long over, so a timer or flag left from it would bring the panel
    // up at once.
    Crash();
    EXPECT_FALSE(Shown("imgCrashed")) << "the crash panel waits for the new crash's second";
    RunGameSeconds(1.05);
    EXPECT_TRUE(Shown("imgCrashed"));
}

TEST_F(OverTest, ARunContinuedBeforeItsCrashPanelIsNeverFrozen) {
    StartDriving(Map::Type::One);
    Crash();
    // Half the wait is over when the run continues. The further 1.0 s reaches 1.5 s after the
    // crash, by which time a freeze still pending would have struck.
    RunGameSeconds(0.5);
    ASSERT_NE(GameInterface::gameInterface, nullptr);
    GameInterface::gameInterface->Reward("");  // a video watched from elsewhere
    EXPECT_FALSE(Shown("OverPanel"));
    RunGameSeconds(1.0);
    EXPECT_FALSE(Shown("imgCrashed"));
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // Continued straight through the session manager, the screen stays but
    // the run keeps its time.
    Crash();
    RunGameSeconds(0.5);
    // Neither the button nor Reward is involved here, so the pending freeze must be dropped
    // because the run is going again, not because the panel was closed.
    Mgr().CotinueGame();
    RunGameSeconds(1.0);
    EXPECT_FALSE(Shown("imgCrashed"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(OverTest, DecliningShowsTheResults) {
    StartDriving(Map::Type::One);
    Crash();
    RunGameSeconds(1.05);
    Press("btnCancel");
    EXPECT_FALSE(Shown("imgCrashed"));
    EXPECT_TRUE(Shown("imgOver"));
    EXPECT_TRUE(Shown("imgBroken"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(OverTest, TheClockRunningOutShowsTheResultsAtOnce) {
    StartDriving(Map::Type::Timer);
    // The mode's stored best has to be under 15 for txtHightScore to read 15 below.
    Mgr().score = 15;
    Mgr().CarTimeOver();
    EXPECT_TRUE(Shown("imgOver"));
    EXPECT_FALSE(Shown("imgBroken"));
    EXPECT_FALSE(Shown("imgCrashed"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Shown("TimeUp")) << "the results say why the run ended";
    EXPECT_FALSE(Shown("InfoPanel")) << "no HUD behind the results";
    EXPECT_FALSE(Shown("ControlsPanel"));
    EXPECT_EQ(TextOf(View(), "txtHightScore"), "15");
    // The window losing its focus now pauses nothing: the results stay on top.
    engine::Engine::Get()->input().PushApplicationPause(true);
    // Counted in frames because game time stands still at time scale 0. The wait gives a late
    // crash panel or pause screen the chance to show itself.
    Frames(90);
    EXPECT_FALSE(Shown("imgCrashed"));
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("imgOver"));
}

TEST_F(OverTest, TheMirrorStopsDrawingBehindTheEndScreensAndReturnsWithTheRun) {
    StartDriving(Map::Type::One);
    FitMirror();
    // Asserted first, since the later checks would also pass on a mirror that was off all along.
    ASSERT_TRUE(MirrorDrawn());
    Crash();
    EXPECT_FALSE(MirrorDrawn()) << "not even in the second before the crash panel";
    RunGameSeconds(1.05);
    ASSERT_TRUE(Shown("imgCrashed"));
    EXPECT_FALSE(MirrorDrawn());
    Press("btnFree");
    EXPECT_TRUE(MirrorDrawn()) << "the continued run has its mirror back";

    // This crash is left through the decline button, so the mirror is checked behind both end
    // panels.
    Crash();
    RunGameSeconds(1.05);
    Press("btnCancel");
    ASSERT_TRUE(Shown("imgOver"));
    EXPECT_FALSE(MirrorDrawn());
}

TEST_F(OverTest, TheMirrorStopsDrawingBehindTheTimeUpResults) {
    StartDriving(Map::Type::Timer);
    FitMirror();
    Mgr().CarTimeOver();
    ASSERT_TRUE(Shown("imgOver"));
    EXPECT_FALSE(MirrorDrawn());
}

TEST_F(OverTest, RestartStartsAFreshRunAndMenuLoadsTheFirstScene) {
    StartDriving(Map::Type::One);
    SetFigures();
    Crash();
    RunGameSeconds(1.05);
    Press("btnCancel");
    OverViewPresenter* before = OverViewPresenter::Instance.get();
    Press("btnRestart");
    Steps(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Play0");
    EXPECT_NE(OverViewPresenter::Instance.get(), before);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // SetFigures left 30 and 42 here, so the zeros show that the restart began with new counters.
    EXPECT_EQ(Mgr().score, 0);
    EXPECT_EQ(Mgr().coins, 0);
    EXPECT_FALSE(Mgr().over);
    EXPECT_TRUE(Shown("ControlsPanel"));
    EXPECT_FALSE(Shown("OverPanel"));

    // The new run is ended and declined as well, to bring up the results with their menu button.
    Crash();
    RunGameSeconds(1.05);
    Press("btnCancel");
    Press("btnMenu");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 0);
}

// One row for each mode: the best that Score() should pick when the stored scores are 11, 22 and
// 33.
struct ModeBest {
    Map::Type mode;
    int expected;
};

class OverScoreTest : public ScreensTest, public ::testing::WithParamInterface<ModeBest> {};

TEST_P(OverScoreTest, ScoreIsTheBestOfTheCurrentMode) {
    StartDriving(GetParam().mode);
    Player& p = PlayerManager::Instance->player;
    // Three different values, so reading the wrong slot gives a wrong number: One reads slot 0,
    // Two slot 1 and Timer slot 2, while No has no slot and yields -1.
    p.SetScore0(11);
    p.SetScore1(22);
    p.SetScore2(33);
    EXPECT_EQ(OverViewPresenter::Score(), GetParam().expected);
    // Cleared so that only a submission made by the Rank event can match. It sends the same value
    // as Score(), -1 included.
    Log().Clear();
    OverViewPresenter::Instance->Execute(ViewEvent::Rank, {});
    EXPECT_TRUE(Log().Contains("submitScore:" + std::to_string(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Modes, OverScoreTest,
                         ::testing::Values(ModeBest{Map::Type::One, 11},
                                           ModeBest{Map::Type::Two, 22},
                                           ModeBest{Map::Type::Timer, 33},
                                           ModeBest{Map::Type::No, -1}));

TEST(OverAchievementTest, ABestScoreOfFiveEarnsTheAward) {
    // 4 and 5 stand on either side of the threshold. -1 is what Score() gives for a mode without a
    // best, and it must earn nothing.
    const std::pair<int, bool> cases[] = {
        {-1, false}, {0, false}, {4, false}, {5, true}, {90, true}};
    for (auto [best, earns] : cases)
        EXPECT_EQ(OverViewPresenter::EarnsBestScoreAchievement(best), earns) << best;
}

}  // namespace

namespace {

// With no reward break left (a host that has none) there is no CONTINUE,
// and the panel closes up round its one button instead of keeping its room.
TEST_F(OverTest, WithNoContinueLeftThePanelClosesUpRoundItsOneButton) {
    StartDriving(Map::Type::One);
    // Installed before the crash, so the offer is already gone when the panel opens a second
    // later.
    auto host = FakeHost::Install();
    Crash();
    RunGameSeconds(1.1);
    ASSERT_TRUE(Shown("imgCrashed"));
    EXPECT_FALSE(Shown("btnFree"));
    EXPECT_EQ(TextOf(View(), "txtCrashOffer"), OverView::NoContinueOffer);
    using engine::RectTransform;
    const engine::Rect panel = RectTransform::ScreenRectOf(engine::GameObject::Find("imgCrashed"));
    const engine::Rect offer =
        RectTransform::ScreenRectOf(engine::GameObject::Find("txtCrashOffer"));
    const engine::Rect button = RectTransform::ScreenRectOf(engine::GameObject::Find("btnCancel"));
    // Screen y grows upward, so y is a bottom edge and yMax() a top edge. With the button's top at
    // 100, the offer text has to begin above 100 and below 160: no overlap and no wide gap.
    EXPECT_LT(offer.y - button.yMax(), 60) << "room above the button";
    EXPECT_GT(offer.y - button.yMax(), 0);
    EXPECT_LT(button.y - panel.y, 60) << "room below the button";
    EXPECT_GT(button.y - panel.y, 0);
    // Takes the fake host out again, as the installed host belongs to the engine and not to this
    // test.
    engine::Host::Install(nullptr);
}

}  // namespace
