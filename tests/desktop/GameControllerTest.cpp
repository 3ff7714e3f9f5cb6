// A game controller in the real game: SDL's virtual joystick stands in for a
// pad plugged in during a run, with the keys the program binds.
#include <SDL.h>

#include <memory>
#include <string>

#include "VirtualPad.h"
#include "WindowedGameTest.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/KeyMap.h"
#include "platform/desktop/DesktopInput.h"
#include "session/GameMgr.h"
#include "session/LineCarControl.h"

namespace desktoptest {
namespace {

using platform::DesktopInput;

class GameControllerTest : public WindowedGameTest {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        WindowedGameTest::SetUp();
        if (SetUpStopped()) return;
        engine::Storage::Open(dir_.string());
        controls_.BindGameControls();
        engine_->StartScene("Play0");
        Frames(200);  // past the countdown: the car coasts at its floor speed
    }
    void TearDown() override {
        WindowedGameTest::TearDown();
        engine::Storage::Close();
    }
    platform::DesktopConfig Window() const override { return SmallWindow(); }
    static float Speed() { return GameMgr::Instance->lineCarControl->speed; }
    static float CarX() { return GameMgr::Instance->lineCarControl->transform()->position().x; }
    static bool Pressed(const char* widget) {
        engine::GameObject* go = engine::GameObject::Find(widget);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->IsPressed();
    }
    /// Attaches a pad and lets the game open it.
    void Plug(VirtualPad& pad) {
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        Frames(2);
        ASSERT_NE(pad.joystick(), nullptr) << "the game did not open the controller";
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        Frames(1);
        ASSERT_NE(SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad.joystick())),
                  nullptr);
    }
};

TEST_F(GameControllerTest, TriggerStickAndStartDriveARunAndSurviveReplugging) {
    auto pad = std::make_unique<VirtualPad>();
    Plug(*pad);

    // The right trigger is the throttle.
    float coasting = Speed();
    pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frames(90);
    EXPECT_TRUE(Pressed("btnThrottleG"));
    EXPECT_GT(Speed(), coasting + 1);

    // The left stick steers (tilt control: it tilts the phone).
    for (float side : {-1.0f, 1.0f}) {
        float x = CarX();
        pad->Stick(side);
        Frames(60);
        EXPECT_NEAR(engine_->input().acceleration().x, side * DesktopInput::kStickTilt, 1e-3f);
        EXPECT_GT((CarX() - x) * side, 0.5f) << "stick " << side << " did not move the car";
    }
    pad->Stick(0);

    // Start pauses the run, and Start again resumes it.
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    Frames(2);
    pad->Button(SDL_CONTROLLER_BUTTON_START, false);
    Frames(2);
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PAUSE);
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    Frames(2);
    pad->Button(SDL_CONTROLLER_BUTTON_START, false);
    Frames(2);
    EXPECT_EQ(GameMgr::Instance->GameState(), GameState::PLAY);

    // Pulled out with the trigger held: the pedal lets go.
    pad->Detach();
    Frames(2);
    EXPECT_FALSE(Pressed("btnThrottleG"));

    // Plugged in again, it still drives.
    pad = std::make_unique<VirtualPad>();
    Plug(*pad);
    pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frames(2);
    EXPECT_TRUE(Pressed("btnThrottleG"));
}

TEST_F(GameControllerTest, TriggersPressTheirPedalsOnlyPastTheThreshold) {
    VirtualPad pad;
    Plug(pad);
    struct Case {
        SDL_GameControllerAxis axis;
        const char* pedal;
    };
    for (Case c : {Case{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "btnThrottleG"},
                   Case{SDL_CONTROLLER_AXIS_TRIGGERLEFT, "btnBrakeG"}}) {
        pad.Trigger(c.axis, DesktopInput::kTriggerPress - 0.05f);
        Frames(2);
        EXPECT_FALSE(Pressed(c.pedal)) << c.pedal << " pressed below the threshold";
        pad.Trigger(c.axis, DesktopInput::kTriggerPress + 0.05f);
        Frames(2);
        EXPECT_TRUE(Pressed(c.pedal)) << c.pedal;
        // Between the two thresholds it stays held, and lets go below the lower one.
        pad.Trigger(c.axis, (DesktopInput::kTriggerPress + DesktopInput::kTriggerRelease) / 2);
        Frames(2);
        EXPECT_TRUE(Pressed(c.pedal)) << c.pedal;
        pad.Trigger(c.axis, DesktopInput::kTriggerRelease - 0.05f);
        Frames(2);
        EXPECT_FALSE(Pressed(c.pedal)) << c.pedal;
    }
    // Inside the dead zone the stick tilts nothing.
    pad.Stick(DesktopInput::kStickDeadZone - 0.05f);
    Frames(2);
    EXPECT_FLOAT_EQ(engine_->input().acceleration().x, 0);
}

TEST_F(GameControllerTest, AChangedKeyTakesOverWhileThePadKeepsItsButtons) {
    ASSERT_EQ(KeyMap::SetKey(ControlAction::Throttle, engine::Key::X), KeyMap::Rebind::Done);
    controls_.BindGameControls();
    Frames(1);

    PushKey(true, SDL_SCANCODE_UP);
    Frames(2);
    EXPECT_FALSE(Pressed("btnThrottleG")) << "the old key still works the throttle";
    PushKey(false, SDL_SCANCODE_UP);
    PushKey(true, SDL_SCANCODE_X);
    Frames(2);
    EXPECT_TRUE(Pressed("btnThrottleG"));
    PushKey(false, SDL_SCANCODE_X);
    Frames(2);
    EXPECT_FALSE(Pressed("btnThrottleG"));

    VirtualPad pad;
    Plug(pad);
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Frames(2);
    EXPECT_TRUE(Pressed("btnThrottleG")) << "the trigger follows the key";
}

}  // namespace
}  // namespace desktoptest
