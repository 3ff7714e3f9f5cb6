/*
 * Sends pointer input through the engine to a button that also carries an EventTriggerListener.
 * The button's click handler and the listener's callbacks write to one journal, so comparing it
 * checks which events arrived, how often and in what order.
 */
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/framework/ViewFixture.h"
#include "screens/framework/EventTriggerListener.h"

namespace {

using engine::GameObject;
using engine::PointerPhase;

class EventTriggerListenerTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // A fixed screen size keeps the pointer coordinates used below meaningful: the pedal spans
        // 100 to 300 on both axes, so (200, 200) is its centre and (900, 600) is well off it.
        engine::Screen::SetSize(1280, 720);
        GameObject* canvas = Node("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        // A pedal at (100, 100), 200 x 200, as the HUD lays one out.
        button = AddButton("btnThrottleA", canvas);
        engine::RectTransform::Of(button->gameObject())
            ->Set({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
        button->onClick.AddListener([this] { journal.push_back("button click"); });
        listener = EventTriggerListener::Get(button->gameObject());
        // Builds a callback that records its label and the name of the object it was handed, such
        // as "down btnThrottleA".
        auto note = [this](const char* what) {
            return [this, what](GameObject* go) {
                journal.push_back(std::string(what) + " " + go->name);
            };
        };
        listener->onDown = note("down");
        listener->onUp = note("up");
        listener->onClick = note("click");
    }
    // A frame follows each event, so its callbacks have run before the journal is read or the next
    // event is sent.
    void Pointer(PointerPhase phase, engine::Vec2 p) {
        Engine().input().PushPointer(0, phase, p);
        Frames();
    }

    engine::Button* button = nullptr;
    EventTriggerListener* listener = nullptr;
    std::vector<std::string> journal;
};

// A second Get must return the existing component; adding another would leave the callbacks set on
// the first one behind.
TEST_F(EventTriggerListenerTest, GetKeepsOneListenerPerObject) {
    EXPECT_EQ(EventTriggerListener::Get(button->gameObject()), listener);
    EXPECT_EQ(button->gameObject()->GetComponents<EventTriggerListener>().size(), 1u);
}

TEST_F(EventTriggerListenerTest, PressAndReleaseReachTheCallbacksBesideTheButton) {
    Pointer(PointerPhase::Down, {200, 200});
    EXPECT_EQ(journal, std::vector<std::string>{"down btnThrottleA"});
    Pointer(PointerPhase::Up, {200, 200});
    // The release comes first, then the button's own click, then the listener's.
    EXPECT_EQ(journal, (std::vector<std::string>{"down btnThrottleA", "up btnThrottleA",
                                                 "button click", "click btnThrottleA"}));
}

// The up event reaches the pedal although the pointer was lifted elsewhere, and just once. No
// click is recorded from either the button or the listener.
TEST_F(EventTriggerListenerTest, SlidingOffAndLiftingElsewhereStillReleases) {
    Pointer(PointerPhase::Down, {200, 200});
    Pointer(PointerPhase::Move, {900, 600});
    Pointer(PointerPhase::Up, {900, 600});
    EXPECT_EQ(journal, (std::vector<std::string>{"down btnThrottleA", "up btnThrottleA"}));
}

}  // namespace
