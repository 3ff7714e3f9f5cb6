/*
 * Checks how pushed keys, pointers and application notifications turn into the state that
 * components read. Tests push into an Engine's InputState, Frame takes what is waiting, and a
 * component's Update reads it through the static Input facade and appends to a vector owned by the
 * test. What is pushed after a frame has taken its input waits for the next one. Application
 * notifications are instead drained by TakeApplicationEvents, and acceleration can be read at
 * once.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Records what Update sees of one key, frame by frame.
class KeyProbe : public Component {
public:
    // The probe only borrows the vector, which must be alive whenever a frame runs.
    explicit KeyProbe(std::vector<std::string>* out) : out_(out) {}
    void Update() override {
        std::string s;
        // The three flags are independent: a tap within one frame reads "D-U", pressed and
        // released yet not held.
        s += Input::GetKeyDown(Key::Space) ? 'D' : '-';
        s += Input::GetKey(Key::Space) ? 'H' : '-';
        s += Input::GetKeyUp(Key::Space) ? 'U' : '-';
        out_->push_back(s);
    }

private:
    std::vector<std::string>* out_;
};

// The two lists run in step, one entry per frame; an empty string in before is still a frame, with
// no key changes.
struct KeyCase {
    const char* name;
    // Key changes pushed before each frame ("d" down, "u" up, in order).
    std::vector<std::string> before;
    // What Update reads in each frame: D pressed this frame, H held, U released this frame.
    std::vector<std::string> seen;
};

class KeyEdges : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyEdges, UpdateSeesEachEdgeInExactlyOneFrame) {
    Engine e(1);
    std::vector<std::string> seen;
    GameObject::Create("probe")->AddComponent<KeyProbe>(&seen);
    // For "d", "ud", "" the second frame reads "DHU": the release and the new press both show, and
    // the key ends up held. The third reads "-H-".
    for (const std::string& changes : GetParam().before) {
        for (char c : changes)
            e.input().PushKey(Key::Space, c == 'd');
        e.Frame(1.0 / 60);
    }
    EXPECT_EQ(seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, KeyEdges,
    ::testing::Values(
        KeyCase{"PressHoldRelease", {"d", "", "", "u", ""}, {"DH-", "-H-", "-H-", "--U", "---"}},
        KeyCase{"TapWithinOneFrame", {"du", ""}, {"D-U", "---"}},
        KeyCase{"RepeatedDownIsNoNewEdge", {"d", "d", "u"}, {"DH-", "-H-", "--U"}},
        KeyCase{"ReleaseWithoutPressIsIgnored", {"u", ""}, {"---", "---"}},
        KeyCase{"ReleaseAndPressAgainInOneFrame", {"d", "ud", ""}, {"DH-", "DHU", "-H-"}}),
    [](const auto& p) { return std::string(p.param.name); });

// A key pushed while a frame runs (after its input was taken) counts for the next frame.
class LatePusher : public Component {
public:
    explicit LatePusher(std::vector<bool>* downs) : downs_(downs) {}
    void Update() override {
        downs_->push_back(Input::GetKeyDown(Key::F11));
        // Pushes once, in the first Update. The key is never released, so the third frame sees it
        // held, with no new press.
        if (downs_->size() == 1) InputState::Current()->PushKey(Key::F11, true);
    }

private:
    std::vector<bool>* downs_;
};

TEST(InputState, KeysPushedDuringAFrameBelongToTheNextOne) {
    Engine e(1);
    std::vector<bool> downs;
    GameObject::Create("late")->AddComponent<LatePusher>(&downs);
    for (int i = 0; i < 3; ++i)
        e.Frame(1.0 / 60);
    EXPECT_EQ(downs, (std::vector<bool>{false, true, false}));
}

TEST(InputState, PointerNotificationsLastOneFrameAndPressedPointersAreTracked) {
    Engine e(1);
    InputState& in = e.input();
    in.PushPointer(3, PointerPhase::Down, {10, 20});
    in.PushPointer(1, PointerPhase::Down, {5, 5});
    in.PushPointer(3, PointerPhase::Move, {12, 24});
    e.Frame(1.0 / 60);
    ASSERT_EQ(in.pointerEvents().size(), 3u);
    // Events keep the order they were pushed in, while touches are ordered by pointer id: pointer
    // 1 comes first although 3 went down earlier.
    EXPECT_EQ(in.pointerEvents()[2].position, (Vec2{12, 24}));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).pointerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{12, 24}));

    in.PushPointer(3, PointerPhase::Up, {13, 25});
    e.Frame(1.0 / 60);
    EXPECT_EQ(Input::touchCount(), 1);
    Vec2 last;
    // A released pointer leaves the touch list, but its last position, taken from the Up event,
    // can still be read.
    EXPECT_TRUE(in.GetPointerPosition(3, last));
    EXPECT_EQ(last, (Vec2{13, 25}));

    e.Frame(1.0 / 60);
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST(InputState, ApplicationNotificationsDrainInOrderOnce) {
    InputState in;
    in.PushApplicationPause(true);
    in.PushApplicationPause(false);
    in.PushApplicationQuit();
    using K = ApplicationEvent::Kind;
    EXPECT_EQ(in.TakeApplicationEvents(),
              (std::vector<ApplicationEvent>{{K::Pause}, {K::Resume}, {K::Quit}}));
    EXPECT_TRUE(in.TakeApplicationEvents().empty());
}

TEST(InputState, WithoutAnEngineTheFacadeReportsNothingPressed) {
    // Relies on the engines of earlier tests having cleared Current when they were destroyed.
    ASSERT_EQ(InputState::Current(), nullptr);
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_EQ(Input::touchCount(), 0);
    // Without an engine the fallback reading is (0, 0, -1), not a zero vector.
    EXPECT_EQ(Input::acceleration(), (Vec3{0, 0, -1}));
}

TEST(InputState, AccelerationIsAReadingAvailableAtOnce) {
    Engine e(1);
    // No Frame call follows, because a reading is not queued as keys are.
    e.input().SetAcceleration({0.25f, 0, -0.9f});
    EXPECT_EQ(Input::acceleration(), (Vec3{0.25f, 0, -0.9f}));
}

}  // namespace
}  // namespace engine
