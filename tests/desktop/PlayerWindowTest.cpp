// The game in a window, worked as a player at the desk works it: the X
// server moves the pointer, clicks and presses keys, and SDL reads them.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "RealInput.h"
#include "WindowedGameTest.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "foundation/CarManager.h"
#include "foundation/PlayerManager.h"
#include "host/ConsentUI.h"
#include "screens/bonus/Bonus.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/popups/TipViewPresenter.h"
#include "session/GameMgr.h"
#include "session/InputSystem.h"
#include "session/LineCarControl.h"

namespace desktoptest {
namespace {

using engine::GameObject;

class PlayerWindowTest : public WindowedGameTest {
protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        if (SetUpStopped()) return;
        controls_.BindGameControls();
        std::string why;
        if (!input_.Attach(SDL_GL_GetCurrentWindow(), why)) GTEST_SKIP() << why;
    }
    void StartOn(const char* scene) {
        engine_->StartScene(scene);
        Frames(5);
    }

    static GameObject* Shown(const std::string& name) { return GameObject::Find(name); }
    /// The pointer goes to the widget and clicks it.
    void Click(const std::string& name) {
        GameObject* go = Shown(name);
        ASSERT_NE(go, nullptr) << name << " is not on screen";
        ClickAt(engine::RectTransform::ScreenRectOf(go).center());
    }
    void ClickAt(engine::Vec2 p) {
        input_.MoveTo(p);
        Frames(2);
        input_.Button(true);
        Frames(2);
        input_.Button(false);
        Frames(3);
    }
    void CloseSignInIfShown() {
        if (Shown("btnSignClose")) Click("btnSignClose");
    }
    /// The picture's pixel at a screen point of the UI (y up).
    Rgb PixelAt(engine::Vec2 p) {
        const platform::CapturedFrame& f = Capture();
        return Pixel(f, static_cast<int>(p.x), f.height - 1 - static_cast<int>(p.y));
    }
    static bool Greenish(Rgb p) { return p.g > p.r + 40 && p.g > p.b + 40; }
    static std::string TipText() {
        TipView* tip =
            TipViewPresenter::Instance ? TipViewPresenter::Instance->ViewComponent.get() : nullptr;
        engine::Text* t = tip ? tip->GetText(TipView::txtMessage) : nullptr;
        return t ? t->text : std::string();
    }

    RealInput input_;
};

TEST_F(PlayerWindowTest, TheMenusSettingsSwitchTheSoundAndStoreIt) {
    StartOn("Garage");
    ASSERT_TRUE(Shown("MenuPanel"));
    Click("btnSet");
    ASSERT_TRUE(Shown("imgSet")) << "the settings window opened over the menu";
    ASSERT_FALSE(engine::Storage::Files().GetBool("Mute", false));
    Click("btnSound");
    EXPECT_TRUE(engine::Storage::Files().GetBool("Mute", false));
    Click("btnSound");
    EXPECT_FALSE(engine::Storage::Files().GetBool("Mute", false));
    Click("btnClose");
    EXPECT_FALSE(Shown("imgSet"));
    EXPECT_TRUE(Shown("MenuPanel"));
}

// A tip on the menu keeps off its PLAY button, is gone three seconds later,
// and the button takes the click.
TEST_F(PlayerWindowTest, TheTipLeavesAndNoLongerTakesClicks) {
    StartOn("Garage");
    GameObject* play = Shown("btnPlay");
    ASSERT_NE(play, nullptr);
    const engine::Rect r = engine::RectTransform::ScreenRectOf(play);
    const engine::Vec2 spot{r.xMin() + 30, r.center().y + 10};
    ASSERT_TRUE(Greenish(PixelAt(spot)));
    TipViewPresenter::Instance->UpdateTipMessage("Got 2000 Coins.");
    Frames(30);
    GameObject* tip = Shown("TipPanel");
    ASSERT_NE(tip, nullptr);
    const engine::Rect t = engine::RectTransform::ScreenRectOf(tip);
    EXPECT_FALSE(t.x < r.xMax() && r.x < t.xMax() && t.y < r.yMax() && r.y < t.yMax())
        << "the tip keeps off the button";
    EXPECT_TRUE(Greenish(PixelAt(spot)));
    EXPECT_FALSE(Greenish(PixelAt(t.center()))) << "the tip is drawn";
    Frames(180 - 30);
    EXPECT_FALSE(Shown("TipPanel"));
    EXPECT_TRUE(Greenish(PixelAt(spot))) << "three seconds on, the tip is off the screen";
    ClickAt(spot);
    EXPECT_TRUE(Shown("GaragePanel")) << "PLAY took the click";
}

TEST_F(PlayerWindowTest, GoOnALockedCarStartsNoRun) {
    StartOn("Garage");
    Click("btnPlay");
    CloseSignInIfShown();
    Click("btnNextCar");
    ASSERT_TRUE(CarManager::Instance->currentCar->locked);
    Click("btnNext");
    Frames(30);
    EXPECT_EQ(TipText(), "Locked");
    EXPECT_FALSE(Shown("MapPanel"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Garage");
    EXPECT_TRUE(Shown("GaragePanel"));
}

TEST_F(PlayerWindowTest, ABonusSpinCreditsThePrizeItShows) {
    StartOn("Garage");
    Click("btnPlay");
    CloseSignInIfShown();
    Player& p = PlayerManager::Instance->player;
    p.SetCoins(100);
    p.SetTickets(1);
    Click("btnBonus");
    ASSERT_TRUE(Shown("btnBonusStart"));
    Bonus* reel = CarsViewPresenter::Instance->ViewComponent->bonus.get();
    ASSERT_NE(reel, nullptr);
    Click("btnBonusStart");
    ASSERT_TRUE(reel->isStart) << "SPIN started the reel";
    EXPECT_EQ(p.Tickets(), 0);
    int awarded = -1;
    for (int i = 0; i < 60 * 16 && reel->isStart; ++i) {
        Frames(1);
        if (awarded < 0 && !reel->check->gameObject()->activeSelf()) awarded = reel->NearestPrize();
    }
    ASSERT_FALSE(reel->isStart);
    ASSERT_GE(awarded, 0);
    const Bonus::Prize prize = reel->prizes[static_cast<std::size_t>(awarded)];
    EXPECT_EQ(p.Coins(), 100 + prize.coins);
    EXPECT_EQ(p.Tickets(), prize.tickets);
    auto* coins = Shown("txtPlayerCoin")->GetComponent<engine::Text>();
    EXPECT_EQ(coins->text, std::to_string(100 + prize.coins)) << "the counter shows it";
}

// Tilt is the control type of a fresh start; on the desktop the Left key
// leans the virtual phone and the car steers left.
TEST_F(PlayerWindowTest, LeftHeldInTiltModeSteersTheCarLeft) {
    StartOn("Play0");
    Frames(220);  // past the countdown
    InputSystem* in = InputSystem::inputSystem;
    ASSERT_NE(in, nullptr);
    ASSERT_TRUE(in->accelInput) << "tilt control";
    LineCarControl* car = GameMgr::Instance->lineCarControl.get();
    ASSERT_NE(car, nullptr);
    const float x = car->transform()->position().x;
    GameObject* pedal = Shown("btnThrottleG");
    ASSERT_NE(pedal, nullptr);
    input_.MoveTo(engine::RectTransform::ScreenRectOf(pedal).center());
    Frames(2);
    input_.Key("Left", true);
    Frames(60);
    EXPECT_LT(in->steerInput, -0.3f);
    EXPECT_LT(car->transform()->position().x, x - 0.3f) << "the car moved left";
    input_.Key("Left", false);
    Frames(120);
    EXPECT_NEAR(in->steerInput, 0.0f, 0.1f) << "let go, the phone comes back to level";
}

// F11 twice comes back to the window it left, with the whole picture in it.
TEST_F(PlayerWindowTest, LeavingFullscreenRestoresTheWindowAndItsPicture) {
    StartOn("Garage");
    SDL_Window* win = SDL_GL_GetCurrentWindow();
    int w0, h0;
    SDL_GetWindowSize(win, &w0, &h0);
    input_.MoveTo({640, 360});
    for (int i = 0; i < 2; ++i) {
        input_.Key("F11", true);
        input_.Key("F11", false);
        Frames(20);
    }
    int w, h, dw, dh;
    SDL_GetWindowSize(win, &w, &h);
    SDL_GL_GetDrawableSize(win, &dw, &dh);
    EXPECT_EQ(w, w0);
    EXPECT_EQ(h, h0);
    const platform::CapturedFrame& f = Capture();
    EXPECT_EQ(f.width, dw);
    EXPECT_EQ(f.height, dh);
    // The menu's EXIT, in the lower right corner, is on the picture in full.
    GameObject* exit = Shown("btnExit");
    ASSERT_NE(exit, nullptr);
    const engine::Rect r = engine::RectTransform::ScreenRectOf(exit);
    EXPECT_LE(r.xMax(), static_cast<float>(dw));
    Rgb p = Pixel(f, static_cast<int>(r.center().x),
                  f.height - 1 - static_cast<int>(r.center().y) + 20);
    EXPECT_GT(p.r, p.g + 60) << "the red EXIT button is drawn where it belongs";
}

// Escape closes the window on top before it does anything else: the daily
// calendar over the garage, the settings over the menu.
TEST_F(PlayerWindowTest, EscapeClosesTheWindowOnTop) {
    StartOn("Garage");
    Click("btnPlay");
    CloseSignInIfShown();
    Click("btnDaily");
    ASSERT_TRUE(Shown("btnSignClose")) << "the calendar opened";
    input_.Key("Escape", true);
    input_.Key("Escape", false);
    Frames(5);
    EXPECT_FALSE(Shown("btnSignClose"));
    EXPECT_TRUE(Shown("GaragePanel")) << "the garage stays";

    Click("btnBack");
    ASSERT_TRUE(Shown("MenuPanel"));
    Click("btnSet");
    ASSERT_TRUE(Shown("imgSet"));
    input_.Key("Escape", true);
    input_.Key("Escape", false);
    Frames(5);
    EXPECT_FALSE(Shown("imgSet"));
    EXPECT_TRUE(Shown("MenuPanel")) << "no quit question behind it";
}

// The consent question dims the menu under it as every other modal panel
// does: the menu's buttons and title no longer read as part of it.
TEST_F(PlayerWindowTest, TheConsentQuestionHidesTheMenuUnderIt) {
    StartOn("Garage");
    GameObject* freeCoins = Shown("btnGetFree");
    ASSERT_TRUE(freeCoins);
    const engine::Vec2 at = engine::RectTransform::ScreenRectOf(freeCoins).center();
    ASSERT_TRUE(ConsentUI::consentUI.get());
    ConsentUI::consentUI->ShowConsent(true, false);
    Frames(3);
    ASSERT_TRUE(Shown("ConsentPanel"));
    Rgb p = PixelAt(at);
    EXPECT_LT(std::max({p.r, p.g, p.b}), 40) << "the blue FREE COINS shows through";
}

}  // namespace
}  // namespace desktoptest
