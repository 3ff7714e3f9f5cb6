#include <SDL.h>

#include <vector>

#include "DesktopFixture.h"
#include "VirtualPad.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/desktop/DesktopInput.h"

namespace desktoptest {
namespace {

using engine::GameObject;
using engine::Key;

class DesktopInputTest : public DesktopTest {
protected:
    void SetUp() override {
        // The window may not have the focus under a bare X server.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        GameObject* canvas = AddCanvas()->gameObject();
        go = Widget("btnThrottle", canvas, {0.5f, 0.5f}, {200, -100}, {200, 120});
        go->AddComponent<engine::Image>();
        button = go->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        Open();
        Frames(1);
    }

    /// Where a screen point (pixels, y up) is in the window's own points.
    void WindowPoint(engine::Vec2 screen, int& x, int& y) {
        int ww, wh, dw, dh;
        SDL_Window* win = SDL_GetWindowFromID(WindowId());
        SDL_GetWindowSize(win, &ww, &wh);
        SDL_GL_GetDrawableSize(win, &dw, &dh);
        x = static_cast<int>(screen.x * ww / dw);
        y = static_cast<int>((dh - screen.y) * wh / dh);
    }
    Uint32 WindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = WindowId();
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    engine::Vec2 Centre() { return engine::RectTransform::ScreenRectOf(go).center(); }

    GameObject* go = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(DesktopInputTest, MouseAndFingerClicksOnAButtonReachItsListener) {
    PushMouse(true, Centre());
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    PushMouse(false, Centre());
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released beside it: no click.
    PushMouse(true, Centre());
    PushMouse(false, Centre() + engine::Vec2(400, 0));
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // A finger on a touch screen (positions are fractions of the window, y down).
    int dw, dh;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &dw, &dh);
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 42;
        e.tfinger.x = Centre().x / static_cast<float>(dw);
        e.tfinger.y = 1.0f - Centre().y / static_cast<float>(dh);
        e.tfinger.windowID = WindowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

// The mouse tilts the phone only where the game's setting asks for it; a
// mouse that merely clicked somewhere leaves the phone level.
TEST_F(DesktopInputTest, TheMouseAcrossTheWindowTiltsOnlyWhenTheGameAsks) {
    EXPECT_FLOAT_EQ(engine_->input().acceleration().x, 0.0f);
    int dw, dh;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &dw, &dh);
    auto moveTo = [&](float across) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId();
        WindowPoint({across * static_cast<float>(dw), 10}, e.motion.x, e.motion.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Frames(1);
    };
    moveTo(1.0f);
    EXPECT_FLOAT_EQ(engine_->input().acceleration().x, 0.0f) << "mouse tilt is off by default";

    engine_->input().SetPointerTilt(true);
    struct Case {
        float across, tilt;
    };
    for (Case c : {Case{1.0f, platform::DesktopInput::kMouseTilt}, Case{0.5f, 0},
                   Case{0.25f, -0.5f * platform::DesktopInput::kMouseTilt}}) {
        moveTo(c.across);
        EXPECT_NEAR(engine_->input().acceleration().x, c.tilt, 0.01f) << c.across;
    }
}

TEST_F(DesktopInputTest, BoundKeysHoldAFingerOnTheirWidgetAndOthersTilt) {
    auto& keys = controls_.bindings();
    // The first listed widget is not on screen: the next one takes the press.
    keys.Bind({Key::UpArrow, Key::W}, {"btnThrottleA", "btnThrottle"});
    keys.Bind({Key::LeftArrow}, {"btnSteerLeft"}, -0.1f);

    PushKey(true, SDL_SCANCODE_W);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(engine_->input().GetKey(Key::W));
    EXPECT_EQ(clicks, 0);
    // The second key of the same binding neither presses again nor lifts the finger.
    PushKey(true, SDL_SCANCODE_UP);
    PushKey(false, SDL_SCANCODE_W);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    PushKey(false, SDL_SCANCODE_UP);
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);

    // A tap inside one frame still clicks.
    PushKey(true, SDL_SCANCODE_W);
    PushKey(false, SDL_SCANCODE_W);
    Frames(1);
    EXPECT_EQ(clicks, 2);

    // No steering button on screen (tilt control): the key leans the
    // virtual phone over, smoothly, and lets it back to level the same way.
    const float perFrame = platform::DesktopInput::kKeyTiltRate / 60.0f;
    PushKey(true, SDL_SCANCODE_LEFT);
    Frames(1);
    EXPECT_NEAR(engine_->input().acceleration().x, -perFrame, 1e-5f);
    Frames(30);
    EXPECT_FLOAT_EQ(engine_->input().acceleration().x, -0.1f) << "held, it stays at the key's tilt";
    PushKey(false, SDL_SCANCODE_LEFT);
    Frames(1);
    EXPECT_NEAR(engine_->input().acceleration().x, -0.1f + perFrame, 1e-5f);
    Frames(30);
    EXPECT_FLOAT_EQ(engine_->input().acceleration().x, 0.0f);
}

TEST_F(DesktopInputTest, LosingFocusLiftsHeldKeysAndPausesTheGame) {
    struct PauseProbe : engine::Component {
        std::vector<bool> calls;
        void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    };
    auto* probe = go->AddComponent<PauseProbe>();
    controls_.bindings().Bind({Key::W}, {"btnThrottle"});
    PushKey(true, SDL_SCANCODE_W);
    Frames(1);
    ASSERT_TRUE(button->IsPressed());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_EQ(probe->calls, std::vector<bool>{true});
    // The key's release will never arrive: it is let go at once.
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(engine_->input().GetKey(Key::W));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // told twice, paused once
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(DesktopInputTest, AGameControllerPluggedInWhileRunningWorksTheControls) {
    controls_.bindings().Bind({Key::UpArrow}, {"btnThrottle"});
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    Frames(1);
    ASSERT_NE(pad.joystick(), nullptr) << "the backend did not open the controller";

    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    pad.Stick(-1);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NEAR(engine_->input().acceleration().x, -platform::DesktopInput::kStickTilt, 1e-3f);
    EXPECT_TRUE(engine_->input().GetKey(Key::Escape));

    // Pulled out with the trigger held: the finger lifts (over the button, so it clicks).
    pad.Detach();
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine_->input().GetKey(Key::Escape));
}

TEST_F(DesktopInputTest, ClosingTheWindowTakesTheQuitPath) {
    int asked = 0;
    backend_->SetQuitHandler([&] { ++asked; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(engine_->quitRequested());

    backend_->SetQuitHandler(nullptr);
    SDL_PushEvent(&quit);
    Frames(1);
    EXPECT_TRUE(engine_->quitRequested());
}

}  // namespace
}  // namespace desktoptest
