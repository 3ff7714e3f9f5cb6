#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "foundation/KeyMap.h"
#include "game/screens/hud/ScreensTest.h"
#include "screens/controls/ControlKeys.h"
#include "screens/hud/GameView.h"

namespace {

using engine::Key;
using engine::KeySource;

/// A run's HUD worked by keys through the game's own bindings, with no window:
/// the test tells the router what a window would (each key change, then the
/// router's frame).
class ControlKeysTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        keys.BindGameControls();
    }
    void Hold(Key k, bool down, KeySource from = KeySource::Keyboard) {
        keys.KeyChanged(k, down, from, Engine().input());
        keys.Update(Engine().input());
        Frames(1);
    }
    static bool Pressed(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
        return b && b->IsPressed();
    }

    ControlKeys keys;
};

// The steering keys press the steering buttons where the control type shows
// them, and lean the phone where it does not (tilt).
TEST_F(ControlKeysTest, SteeringKeysPressTheirButtonOrLeanWithoutOne) {
    struct Case {
        int control;
        bool button;
    };
    for (Case c : {Case{0, false}, Case{1, true}}) {
        StartDriving(Map::Type::One, c.control);
        Hold(Key::LeftArrow, true);
        float tilt = 0;
        EXPECT_EQ(Pressed(GameView::btnSteerLeft), c.button) << c.control;
        EXPECT_EQ(keys.KeyTilt(tilt), !c.button) << c.control;
        EXPECT_FLOAT_EQ(tilt, c.button ? 0 : -ControlKeys::kSteerTilt) << c.control;
        EXPECT_TRUE(keys.Tilts(Key::LeftArrow));
        Hold(Key::LeftArrow, false);
        EXPECT_FALSE(keys.KeyTilt(tilt));
        EXPECT_FALSE(Pressed(GameView::btnSteerLeft));
        FreshProcess();
        keys.BindGameControls();
    }
}

// A key the player moved the throttle to takes over from the old one, while
// the pad keeps working the throttle through the key it stands for.
TEST_F(ControlKeysTest, TheThrottleFollowsTheChosenKeyAndThePadKeepsItsOwn) {
    StartDriving(Map::Type::One, 1);
    ASSERT_EQ(KeyMap::SetKey(ControlAction::Throttle, Key::X), KeyMap::Rebind::Done);
    Hold(Key::UpArrow, true);
    EXPECT_FALSE(Pressed(GameView::btnThrottleA)) << "the old key still works the throttle";
    Hold(Key::UpArrow, false);
    Hold(Key::X, true);
    EXPECT_TRUE(Pressed(GameView::btnThrottleA));
    Hold(Key::X, false);
    EXPECT_FALSE(Pressed(GameView::btnThrottleA));
    Hold(Key::UpArrow, true, KeySource::Pad);
    EXPECT_TRUE(Pressed(GameView::btnThrottleA)) << "the trigger follows the key";
    Hold(Key::UpArrow, false, KeySource::Pad);
    EXPECT_FALSE(Pressed(GameView::btnThrottleA));
}

}  // namespace
