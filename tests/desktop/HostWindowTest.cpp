// The real game in a window with the desktop host, worked by pointer events
// as a player's mouse would: reward breaks from the menu, their daily cap, a
// continue after a crash, and the leaderboard after a run.
#include <memory>
#include <string>

#include <SDL.h>

#include "WindowedGameTest.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/host/Host.h"
#include "engine/host/HouseAds.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "platform/desktop/host/DesktopHost.h"

namespace desktoptest {
namespace {

class HostWindowTest : public WindowedGameTest {
protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        if (SetUpStopped()) return;
        engine::HouseAds::ResetForTests();
        platform::DesktopHostConfig h;
        h.dataDir = dir_.string();
        h.coinBreaksPerDay = 2;
        h.builtInCards = {{"A card", "About the game.", nullptr, "com.tarnvale.carrun"}};
        h.leaderboardId = "CgkI_carrun_score";
        h.inEea = [] { return false; };
        host_ = std::make_shared<platform::DesktopHost>(h);
        engine::Host::Install(host_);
    }
    void TearDown() override {
        engine::Host::ResetForTests();
        host_.reset();
        WindowedGameTest::TearDown();
    }
    /// Clicks the middle of the named widget, which must be on screen.
    void Click(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name << " is not on screen";
        engine::Vec2 at = engine::RectTransform::ScreenRectOf(go).center();
        PushMouse(true, at);
        Frames(1);
        PushMouse(false, at);
        Frames(2);
    }
    void Tap(SDL_Scancode sc) {
        PushKey(true, sc);
        Frames(2);
        PushKey(false, sc);
        Frames(2);
    }
    /// Frames of a quarter second of real time each (the breaks count real time).
    void Seconds(double s) {
        for (double t = 0; t < s; t += 0.25)
            backend_->RunFrame(*engine_, 0.25);
    }
    static int Coins() { return PlayerManager::Instance->player.Coins(); }

    std::shared_ptr<platform::DesktopHost> host_;
};

TEST_F(HostWindowTest, FreeCoinsRunABreakThatPaysOnlyWhenWatchedAndStopsAtTheDailyCap) {
    engine_->StartScene("Garage");
    Frames(20);
    const int start = Coins();

    Click("btnGetFree");
    ASSERT_EQ(host_->screens().modalName(), "HostRewardBreak");
    Seconds(3);
    Click("btnBreakSkip");
    Seconds(10);
    EXPECT_FALSE(host_->screens().modalOpen());
    EXPECT_EQ(Coins(), start) << "a skipped break pays nothing";

    for (int watched = 1; watched <= 2; ++watched) {
        Click("btnGetFree");
        ASSERT_EQ(host_->screens().modalName(), "HostRewardBreak");
        Seconds(9.5);
        EXPECT_EQ(Coins(), start + 2000 * (watched - 1)) << "not before the end";
        Seconds(1);
        Frames(3);
        EXPECT_FALSE(host_->screens().modalOpen());
        EXPECT_EQ(Coins(), start + 2000 * watched);
    }
    Seconds(5);
    EXPECT_EQ(Coins(), start + 4000) << "each break pays once";

    // The day's breaks are used: nothing opens, and a tip says why.
    Click("btnGetFree");
    Frames(3);
    EXPECT_FALSE(host_->screens().modalOpen());
    EXPECT_NE(host_->screens().tipShown().find("No free coins left today"), std::string::npos);
    EXPECT_EQ(Coins(), start + 4000);
}

TEST_F(HostWindowTest, HostScreensCloseWithEscapeThePadsBButtonOrTheirOwnButton) {
    // As the game binds it: Escape works the menu's exit button.
    controls_.bindings().Bind({engine::Key::Escape}, {"btnResume", "btnPause", "btnExit"});
    engine_->StartScene("Garage");
    Frames(20);
    for (const char* way : {"Escape", "B", "X"}) {
        SCOPED_TRACE(way);
        Click("btnMore");
        Frames(3);
        ASSERT_EQ(host_->screens().modalName(), "HostMoreGames");
        // The screen takes the pointer: the menu's button under it does nothing.
        Click("btnMore");
        ASSERT_EQ(host_->screens().modalName(), "HostMoreGames");
        if (way[0] == 'E')
            Tap(SDL_SCANCODE_ESCAPE);
        else if (way[0] == 'B')
            Tap(SDL_SCANCODE_H);  // what the pad's B button stands for
        else
            Click("btnHostClose");
        Frames(3);
        EXPECT_FALSE(host_->screens().modalOpen());
        EXPECT_NE(engine::GameObject::Find("btnMore"), nullptr) << "back on the menu";
    }
    // Escape on the menu itself asks the host's exit question; Escape again answers "stay".
    Tap(SDL_SCANCODE_ESCAPE);
    Frames(3);
    EXPECT_EQ(host_->screens().modalName(), "HostExit");
    Tap(SDL_SCANCODE_ESCAPE);
    Frames(3);
    EXPECT_FALSE(host_->screens().modalOpen());
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(HostWindowTest, ContinueAfterACrashRunsTheBreakAndTheRunPaysItsCoinsOnce) {
    engine_->StartScene("Play0");
    Frames(240);  // the countdown
    GameMgr& run = *GameMgr::Instance;
    const int start = Coins();
    run.score = 33;
    run.coins = 50;
    run.CarCollisionOver(nullptr);
    Frames(90);  // the crash panel comes up after a second

    Click("btnFree");
    ASSERT_EQ(host_->screens().modalName(), "HostRewardBreak");
    Seconds(10.5);
    Frames(3);
    EXPECT_FALSE(host_->screens().modalOpen());
    EXPECT_FALSE(run.over) << "the run goes on after the break";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(60);
    EXPECT_FALSE(run.over);

    // The next crash: this run had its continue, so only the results remain.
    run.coins += 30;
    run.CarCollisionOver(nullptr);
    Frames(90);
    EXPECT_EQ(engine::GameObject::Find("btnFree"), nullptr);
    auto textOf = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(textOf("txtCrashTitle"), "WRECKED") << "no continue is offered in words either";
    EXPECT_EQ(textOf("txtCancel"), "RESULTS");
    Click("btnCancel");
    Frames(3);
    EXPECT_EQ(Coins(), start + 80) << "the profile gains exactly the run's coins";

    // SCORES on the results shows the run on the local leaderboard.
    Click("btnRank");
    ASSERT_EQ(host_->screens().modalName(), "HostLeaderboard");
    engine::GameObject* first = engine::GameObject::Find("txtScore1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<engine::Text>()->text, "33");
    const platform::CapturedFrame& f = Capture();
    EXPECT_GT(f.width, 0);
}

}  // namespace
}  // namespace desktoptest
