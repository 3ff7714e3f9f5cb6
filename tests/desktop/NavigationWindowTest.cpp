// The game in a window worked by the keyboard alone and by a game controller
// alone: the X server presses the keys, SDL's virtual joystick the pad's
// buttons, and nothing touches the mouse unless a test says so.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "RealInput.h"
#include "VirtualPad.h"
#include "WindowedGameTest.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "foundation/KeyMap.h"
#include "session/GameMgr.h"

namespace desktoptest {
namespace {

using engine::GameObject;

class NavigationWindowTest : public WindowedGameTest {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        WindowedGameTest::SetUp();
        if (SetUpStopped()) return;
        engine::Storage::Open(dir_.string());
        controls_.BindGameControls();
        std::string why;
        if (!input_.Attach(SDL_GL_GetCurrentWindow(), why)) GTEST_SKIP() << why;
        engine_->StartScene("Garage");
        Frames(5);
    }
    void TearDown() override {
        WindowedGameTest::TearDown();
        engine::Storage::Close();
    }

    engine::FocusNavigator& Nav() { return controls_.navigator(); }
    std::string Focused() { return Nav().focused() ? Nav().focused()->name : "(none)"; }
    static bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    /// Runs frames until done() holds, at most n; whether it came to hold.
    bool FramesUntil(const std::function<bool()>& done, int n = 240) {
        for (int i = 0; i < n; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Tap(const char* key) {
        input_.Key(key, true);
        Frames(2);
        input_.Key(key, false);
        Frames(4);
    }
    void Tap(VirtualPad& pad, SDL_GameControllerButton b) {
        pad.Button(b, true);
        Frames(2);
        pad.Button(b, false);
        Frames(4);
    }
    void Plug(VirtualPad& pad) {
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        Frames(2);
        ASSERT_NE(pad.joystick(), nullptr) << "the game did not open the controller";
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        Frames(1);
    }
    static bool Pressed(const char* widget) {
        GameObject* go = GameObject::Find(widget);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->IsPressed();
    }
    /// Whether the focus frame is drawn around the focused control.
    bool FrameAroundFocus() {
        GameObject* f = Nav().frame().object();
        GameObject* go = Nav().focused();
        if (!Nav().shown() || !f || !go) return false;
        const engine::Rect c = engine::RectTransform::ScreenRectOf(go);
        const engine::Rect top =
            engine::RectTransform::ScreenRectOf(f->transform()->Find("Band/Top")->gameObject());
        return top.y >= c.yMax() && top.x <= c.x && top.xMax() >= c.xMax();
    }

    RealInput input_;
};

// Menu, garage, map, mode and a run by keys alone; in the run the keys drive
// as ever and no frame shows over the HUD.
TEST_F(NavigationWindowTest, KeysAloneLeadFromTheMenuIntoARunThatTheyDrive) {
    ASSERT_TRUE(Shown("MenuPanel"));
    EXPECT_FALSE(Nav().shown()) << "no frame before a key was used";
    Tap("Down");
    EXPECT_EQ(Focused(), "btnPlay") << "the first key shows the focus on the main action";
    EXPECT_TRUE(FrameAroundFocus());
    Tap("Return");
    ASSERT_TRUE(FramesUntil([] { return Shown("GaragePanel"); }));
    if (Shown("btnSignClose")) Tap("Escape");  // the daily reward on a first visit
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnNext"; })) << Focused();
    EXPECT_TRUE(FrameAroundFocus());
    Tap("Return");
    ASSERT_TRUE(FramesUntil([] { return Shown("MapPanel"); }));
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnNext"; })) << "the map's NEXT";
    EXPECT_NE(Nav().focused(), nullptr);
    Tap("Return");
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnPlay"; })) << "the mode's PLAY";
    Tap("Return");
    ASSERT_TRUE(FramesUntil([] { return Scene().rfind("Play", 0) == 0; }, 600)) << Scene();
    Frames(200);  // past the countdown
    ASSERT_TRUE(ControlKeys::Driving());
    EXPECT_FALSE(Nav().frame().shown()) << "no focus frame over the HUD";

    // The arrows and Space drive: the throttle, the steering lean, the boost.
    input_.Key("Up", true);
    Frames(3);
    EXPECT_TRUE(Pressed("btnThrottleG"));
    input_.Key("Up", false);
    Frames(3);
    EXPECT_FALSE(Pressed("btnThrottleG"));
    input_.Key("Left", true);
    Frames(3);
    float tilt = 0;
    EXPECT_TRUE(controls_.KeyTilt(tilt));
    EXPECT_LT(tilt, 0);
    input_.Key("Left", false);
    input_.Key("space", true);
    Frames(3);
    EXPECT_TRUE(Pressed("btnFull"));
    input_.Key("space", false);
    Frames(3);
    EXPECT_FALSE(Nav().frame().shown());

    // Paused, the keys work the pause screen from RESUME.
    Tap("Escape");
    ASSERT_EQ(GameMgr::Instance->GameState(), GameState::PAUSE);
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnResume"; })) << Focused();
    Tap("Down");
    EXPECT_EQ(Focused(), "btnShowSet");
    Tap("Escape");
    ASSERT_EQ(GameMgr::Instance->GameState(), GameState::PLAY);
    EXPECT_FALSE(Nav().frame().shown());
    // Paused again, it starts on RESUME, not where the last pause was left.
    Tap("Escape");
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnResume"; })) << Focused();
    Tap("Return");
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PLAY);
    EXPECT_FALSE(Nav().frame().shown());
}

// The same road with the pad alone: the d-pad and the stick move (a held
// stick steps, then repeats only after a delay), A presses, B goes back.
TEST_F(NavigationWindowTest, ThePadAloneLeadsIntoARunAndWorksThePauseScreen) {
    VirtualPad pad;
    Plug(pad);
    Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Focused(), "btnPlay");
    // The stick pushed down and held for a moment steps once.
    SDL_JoystickSetVirtualAxis(pad.joystick(), SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Frames(10);
    const std::string once = Focused();
    EXPECT_NE(once, "btnPlay");
    Frames(8);
    EXPECT_EQ(Focused(), once) << "no repeat before the delay";
    Frames(12);
    const std::string twice = Focused();
    EXPECT_NE(twice, once) << "held on past the delay, it steps again";
    SDL_JoystickSetVirtualAxis(pad.joystick(), SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(2);
    Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Focused(), once);
    Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Focused(), "btnPlay");

    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([] { return Shown("GaragePanel"); }));
    if (Shown("btnSignClose")) Tap(pad, SDL_CONTROLLER_BUTTON_B);
    ASSERT_FALSE(Shown("btnSignClose")) << "B closes the pop-up";
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnNext"; })) << Focused();
    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([] { return Shown("MapPanel"); }));
    // B goes back to the garage, onto GO, which opened the map choice.
    Frames(5);
    Tap(pad, SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(FramesUntil([] { return !Shown("MapPanel"); }));
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnNext"; })) << Focused();
    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([&] { return Shown("MapPanel") && Focused() == "btnNext"; }));
    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnPlay"; }));
    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(FramesUntil([] { return Scene().rfind("Play", 0) == 0; }, 600)) << Scene();
    Frames(200);
    ASSERT_TRUE(ControlKeys::Driving());

    // In the run the d-pad and the trigger drive, and the stick's y does nothing.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    Frames(3);
    EXPECT_TRUE(Pressed("btnThrottleG"));
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    SDL_JoystickSetVirtualAxis(pad.joystick(), SDL_CONTROLLER_AXIS_LEFTY, -32767);
    Frames(3);
    EXPECT_FALSE(Pressed("btnThrottleG"));
    SDL_JoystickSetVirtualAxis(pad.joystick(), SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(2);

    // Start pauses; the focus is on RESUME once the pad moves it; A resumes.
    Tap(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(GameMgr::Instance->GameState(), GameState::PAUSE);
    Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Focused(), "btnResume");
    EXPECT_TRUE(FrameAroundFocus());
    Tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PLAY);
}

// Over the settings window nothing of the menu under it takes the focus, the
// Controls page takes the arrows as keys while it waits for one, and a mouse
// move takes the frame away.
TEST_F(NavigationWindowTest, AWindowOnTopKeepsTheFocusAndTheMouseHidesIt) {
    Tap("Down");
    Tap("Down");
    Tap("Left");
    Tap("Left");
    ASSERT_EQ(Focused(), "btnSet");
    Tap("Return");
    ASSERT_TRUE(FramesUntil([] { return Shown("imgSet"); }));
    GameObject* window = GameObject::Find("imgSet");
    for (int i = 0; i < 12; ++i) {
        Tap("Tab");
        GameObject* f = Nav().focused();
        ASSERT_NE(f, nullptr);
        bool inWindow = false;
        for (GameObject* g = f; g; g = g->parentObject())
            inWindow = inWindow || g == window;
        EXPECT_TRUE(inWindow) << f->name << " lies under the settings window";
    }

    // KEYS, then a row: the next arrow is the row's new key, refused as in use.
    while (Focused() != "btnControls")
        Tap("Tab");
    Tap("Return");
    ASSERT_TRUE(FramesUntil([&] { return Focused() != "btnControls"; }));
    const std::string row = Focused();
    Tap("Return");
    Tap("Down");
    EXPECT_EQ(Focused(), row) << "the arrow went to the page, not the focus";
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Throttle),
              (std::vector<engine::Key>{engine::Key::UpArrow, engine::Key::W}));
    Tap("Escape");
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "btnControls"; })) << "back on KEYS";

    ASSERT_TRUE(Nav().shown());
    input_.MoveTo({50, 50});
    Frames(4);
    EXPECT_FALSE(Nav().shown());
    EXPECT_FALSE(Nav().frame().shown());
}

}  // namespace
}  // namespace desktoptest
