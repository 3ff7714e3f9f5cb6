/*
 * Checks a button that fires repeatedly while held, by calling its pointer handlers directly and
 * stepping game time in quarter-second frames. The listeners only count, so each test compares
 * press and release totals after a known number of frames.
 */
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "game/screens/framework/ViewFixture.h"
#include "screens/framework/EventButtonOnPress.h"

namespace {

// Frames of a quarter second keep game time exact in binary.
constexpr double kFrame = 0.25;

class EventButtonOnPressTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        button = Node("btnHold", nullptr)->AddComponent<EventButtonOnPress>();
        button->interval = 0.5f;
        button->onPress.AddListener([this] { ++presses; });
        button->onRelease.AddListener([this] { ++releases; });
    }
    // Two steps make exactly the 0.5 interval, which is what lets the tests probe the boundary
    // itself.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            Engine().Frame(kFrame);
    }
    void Down() { button->OnPointerDown(data); }
    void Up() { button->OnPointerUp(data); }

    EventButtonOnPress* button = nullptr;
    engine::PointerEventData data;
    int presses = 0;
    int releases = 0;
};

TEST_F(EventButtonOnPressTest, FiresOnlyOnceTheHoldIsLongerThanTheInterval) {
    struct Case {
        const char* what;
        bool invokeOnce;
        int frames;
        int presses;
    };
    // The hold must exceed 0.5: two frames reach it and fire nothing, and the third, at 0.75,
    // fires. Five frames fire on the third, fourth and fifth, or just once with invokeOnce.
    const Case cases[] = {
        {"held exactly the interval", false, 2, 0},
        {"just past it", false, 3, 1},
        {"every frame after it", false, 5, 3},
        {"once per hold", true, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->invokeOnce = c.invokeOnce;
        presses = 0;
        Down();
        Step(c.frames);
        EXPECT_EQ(presses, c.presses);
        Up();
    }
}

TEST_F(EventButtonOnPressTest, ANewPressRearmsAndReleasesFireOnUpAndExit) {
    button->invokeOnce = true;
    Down();
    Step(4);
    Up();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);

    Down();
    Step(4);
    EXPECT_EQ(presses, 2) << "the new hold fires again";
    // Leaving the button and then lifting ends the hold twice.
    button->OnPointerExit(data);
    Up();
    EXPECT_EQ(releases, 3);
    Step(4);
    EXPECT_EQ(presses, 2);
}

TEST_F(EventButtonOnPressTest, APausedGameDoesNotCountTheHold) {
    Down();
    engine::Time::SetTimeScale(0);
    Step(8);
    EXPECT_EQ(presses, 0);
    engine::Time::SetTimeScale(1);
    // Had the eight paused frames counted, the first of these would fire already. Instead the hold
    // grows to 0.25, 0.5 and 0.75, and the third frame fires.
    Step(3);
    EXPECT_EQ(presses, 1);
}

}  // namespace
