// The real game in a window with the desktop host, worked by pointer events
// as a player's mouse would: reward breaks from the menu, their daily cap, a
// continue after a crash, and the leaderboard after a run.
#include <memory>
#include <string>

#include <SDL.h>

#include "WindowedGameTest.h"
#include "app/DesktopHostSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/host/Host.h"
#include "engine/host/HouseAds.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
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

// The host's window keeps its own focus: while it is up the game's focus
// frame is gone and its keys (the arrows, Enter) work only the window.
TEST_F(HostWindowTest, AHostWindowsKeysAreItsOwnAndTheGamesFocusWaits) {
    controls_.BindGameControls();
    engine_->StartScene("Garage");
    Frames(20);
    engine::FocusNavigator& nav = controls_.navigator();
    Tap(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(nav.shown());
    ASSERT_EQ(nav.focused()->name, "btnPlay");
    Tap(SDL_SCANCODE_ESCAPE);
    Frames(3);
    ASSERT_EQ(host_->screens().modalName(), "HostExit");
    EXPECT_FALSE(nav.frame().shown());
    Tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(nav.focused()->name, "btnPlay") << "the game's focus did not move";
    engine::GameObject* stay = engine::GameObject::Find("btnExitStay");
    ASSERT_NE(stay, nullptr);
    EXPECT_NE(stay->transform()->Find("HostFocus"), nullptr) << "the window's own focus moved";
    Tap(SDL_SCANCODE_RETURN);
    Frames(3);
    EXPECT_FALSE(host_->screens().modalOpen());
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_NE(engine::GameObject::Find("MenuPanel"), nullptr) << "Enter pressed nothing behind it";
    EXPECT_TRUE(nav.shown());
    EXPECT_EQ(nav.focused()->name, "btnPlay");
}

// A window whose only button is its close button (the scores) shows the
// keys' focus on it, and Enter closes the window.
TEST_F(HostWindowTest, AWindowWithOnlyItsCloseButtonShowsTheFocusOnIt) {
    controls_.BindGameControls();
    engine_->StartScene("Garage");
    Frames(20);
    host_->screens().OpenModal("HostLeaderboard", "Best runs on this computer", {});
    Frames(2);
    Tap(SDL_SCANCODE_DOWN);
    engine::GameObject* close = engine::GameObject::Find("btnHostClose");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->transform()->Find("HostFocus"), nullptr);
    Tap(SDL_SCANCODE_RETURN);
    Frames(3);
    EXPECT_FALSE(host_->screens().modalOpen());
}

// A quick tap of Escape on the menu (down and up within one frame) works the
// exit button, and the host's exit question it opens stays up: the same press
// does not also close it.
TEST_F(HostWindowTest, AQuickEscapeOnTheMenuLeavesTheExitQuestionUp) {
    controls_.BindGameControls();
    engine_->StartScene("Garage");
    Frames(20);
    PushKey(true, SDL_SCANCODE_ESCAPE);
    PushKey(false, SDL_SCANCODE_ESCAPE);
    Frames(3);
    EXPECT_EQ(host_->screens().modalName(), "HostExit");
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(host_->screens().modalOpen()) << "the next press closes it";
}

// Escape is "back" through the menu's screens: the map choice goes back to
// the garage, the garage to the menu, and the menu asks to leave.
TEST_F(HostWindowTest, EscapeWalksBackFromTheMapChoiceToTheExitQuestion) {
    controls_.BindGameControls();
    engine_->StartScene("Garage");
    Frames(20);
    Click("btnPlay");
    if (engine::GameObject::Find("btnSignClose")) Click("btnSignClose");
    Click("btnNext");
    ASSERT_NE(engine::GameObject::Find("MapPanel"), nullptr) << "the map choice opened";
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine::GameObject::Find("MapPanel"), nullptr);
    ASSERT_NE(engine::GameObject::Find("GaragePanel"), nullptr) << "back in the garage";
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(engine::GameObject::Find("GaragePanel"), nullptr);
    ASSERT_NE(engine::GameObject::Find("MenuPanel"), nullptr) << "back on the menu";
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(host_->screens().modalName(), "HostExit");
}

// A tip that came while a window was up moves off the menu's buttons once
// the window has closed and they show again.
TEST_F(HostWindowTest, ATipMovesOffTheButtonsAWindowUncovers) {
    engine_->StartScene("Garage");
    Frames(20);
    Click("btnMore");
    ASSERT_EQ(host_->screens().modalName(), "HostMoreGames");
    host_->screens().Tip("No web browser could be started.", 5);
    Click("btnHostClose");
    ASSERT_FALSE(host_->screens().modalOpen());
    Seconds(0.5);
    Frames(2);
    engine::GameObject* tip = engine::GameObject::Find("HostTip");
    ASSERT_NE(tip, nullptr) << "the tip is still up";
    const engine::Rect t = engine::RectTransform::ScreenRectOf(tip);
    for (const char* name : {"btnGetFree", "btnPlay", "btnSet", "btnExit"}) {
        engine::GameObject* b = engine::GameObject::Find(name);
        ASSERT_NE(b, nullptr) << name;
        const engine::Rect r = engine::RectTransform::ScreenRectOf(b);
        const bool apart = r.xMax() <= t.xMin() || r.xMin() >= t.xMax() || r.yMax() <= t.yMin() ||
                           r.yMin() >= t.yMax();
        EXPECT_TRUE(apart) << "the tip covers " << name;
    }
}

// A best sent from the menu is filed under the mode that holds it, not the
// mode last picked, and under no car; in a run, a score carries the run's
// car and mode.
TEST_F(HostWindowTest, ALeaderboardScoreCarriesTheModeThatMadeIt) {
    engine_->StartScene("Garage");
    Frames(5);
    Player& p = PlayerManager::Instance->player;
    p.SetScore0(5);
    p.SetScore1(20);
    MapManager::Instance->currentMap = &MapManager::Instance->mapList[0];
    MapManager::Instance->currentMap->type = Map::Type::One;
    EXPECT_EQ(app::RunContext(20), std::make_pair(std::string(), std::string("Two way")));
    EXPECT_EQ(app::RunContext(5), std::make_pair(std::string(), std::string("One way")));
    engine_->StartScene("Play0");
    Frames(5);
    EXPECT_EQ(app::RunContext(20).second, "One way");
    EXPECT_FALSE(app::RunContext(20).first.empty()) << "the run's car";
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
