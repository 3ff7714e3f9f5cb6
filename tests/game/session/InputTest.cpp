/*
 * Checks how player input becomes steering, through the on-screen layouts and buttons of the input
 * system and through the draggable wheel. The tests set fields and send pointer events directly,
 * then run frames of known length, so each expected value follows from a rate multiplied by time.
 */
#include <gtest/gtest.h>

#include "game/session/SessionTest.h"
#include "session/SteeringWheel.h"

using engine::GameObject;
using engine::Vec2;

TEST_F(SessionTest, ControlTypeShowsOneLayoutAndSteeringButtonsJumpThroughCentre) {
    StartRun(Map::Type::One, [] {
        auto* input = GameObject::Find("InputSystem")->GetComponent<InputSystem>();
        input->gControll = GameObject::Create("G");
        input->aControll = GameObject::Create("A");
        input->wControll = GameObject::Create("W");
    });
    InputSystem* input = InputSystem::inputSystem;
    // Joins the letters of all visible layouts, so two shown at once would read "GA" and fail.
    auto layout = [input] {
        return std::string(input->gControll->activeSelf() ? "G" : "") +
               (input->aControll->activeSelf() ? "A" : "") +
               (input->wControll->activeSelf() ? "W" : "");
    };
    struct Case {
        int type;
        const char* shown;
        bool tilt, buttons, wheel;
    };
    // An unknown type switches every control off and leaves the layouts as they were.
    const Case cases[] = {{0, "G", true, false, false},
                          {2, "W", false, false, true},
                          {3, "W", false, false, false},
                          {1, "A", false, true, false}};
    // The order matters: type 3 comes after 2, so the layout it leaves is W, and type 1 comes last
    // because the steering below needs the buttons.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        input->SwitchController(c.type);
        EXPECT_EQ(layout(), c.shown);
        EXPECT_EQ(input->accelInput, c.tilt);
        EXPECT_EQ(input->arrowInput, c.buttons);
        EXPECT_EQ(input->sWheelControl, c.wheel);
    }

    // Buttons layout: holding left while steered right jumps to centre at once,
    // then falls by 5 a second to full left.
    input->steerInput = 0.8f;
    input->left = true;
    Engine().Frame(0.01);
    EXPECT_FLOAT_EQ(input->steerInput, 0);
    for (int i = 0; i < 30; ++i)
        Engine().Frame(0.01);
    // From 0, full left takes 0.2 s at 5 a second; the 0.3 s run here also shows that it stops at
    // -1.
    EXPECT_FLOAT_EQ(input->steerInput, -1);
    input->left = false;
    Engine().Frame(0.01);
    EXPECT_NEAR(input->steerInput, -0.95f, 1e-4f) << "released, it eases back to centre";
}

TEST_F(SessionTest, SteeringWheelTurnsOutsideItsDeadZoneAndSpringsBack) {
    Boot();
    SteeringWheel* wheel = GameObject::Create("Wheel")->AddComponent<SteeringWheel>();
    Frames(1);
    wheel->centerPoint = Vec2(640, 200);

    // Within 20 pixels of the centre the pointer angle is ignored.
    wheel->PressEvent(Vec2(640, 210));
    // Outside the dead zone this move would be a quarter turn; 10 pixels from the centre it counts
    // for nothing.
    wheel->DragEvent(Vec2(650, 200));
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);
    wheel->ReleaseEvent(Vec2(650, 200));

    // From above the centre to its right: a quarter turn clockwise.
    wheel->PressEvent(Vec2(640, 300));
    EXPECT_TRUE(wheel->wheelBeingHeld);
    wheel->DragEvent(Vec2(740, 200));
    EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3f);
    // The angle is scaled by 200 degrees, so 90 gives 0.45 of the wheel's f.
    EXPECT_NEAR(wheel->GetClampedValue(), 90 * wheel->f / 200, 1e-5f);
    Frames(30);
    EXPECT_NEAR(wheel->wheelAngle, 90, 1e-3f) << "held, it stays";

    wheel->ReleaseEvent(Vec2(740, 200));
    wheel->wheelAngle = 100;
    for (int i = 0; i < 25; ++i)
        Engine().Frame(0.01);
    // 50 degrees in 0.25 s is a return of 200 a second, so the next 25 frames end exactly at 0.
    EXPECT_NEAR(wheel->wheelAngle, 50, 1e-3f);
    for (int i = 0; i < 25; ++i)
        Engine().Frame(0.01);
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);
}
