/*
 * Checks how frame time turns into game time, fixed steps, coroutine waits and delayed calls. Run
 * feeds the engine frames of a set length, so expected counts follow from simple sums. StepCounter
 * counts updates, and Waiter's coroutines log a word after a wait, which shows what resumed and in
 * which order. Chosen frame counts stop a little before or after a deadline rather than on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
struct StepCounter : Component {
    int fixed = 0, updates = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
};

struct Waiter : Component {
    std::vector<std::string> log;
    Coroutine Game(float s) {
        co_await WaitForSeconds{s};
        log.push_back("game");
    }
    Coroutine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real");
    }
    Coroutine Frames() {
        log.push_back("f0");
        co_await WaitForNextFrame{};
        log.push_back("f1");
        co_await WaitForEndOfFrame{};
        log.push_back("eof");
    }
    Coroutine Child() {
        co_await WaitForSeconds{0.1f};
        log.push_back("child");
    }
    Coroutine Parent() {
        // The parent goes on when the child has finished, so "child" is logged before "parent".
        co_await Child();
        log.push_back("parent");
    }
};

struct TimeFixture : ::testing::Test {
    Engine engine{1};
    void Run(int frames, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(dt);
    }
};
}  // namespace

TEST_F(TimeFixture, FixedStepsFollowGameTime) {
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    Run(60);  // one second at 60 fps
    // One second holds 50 fixed steps of 0.02 s, whatever the frame rate.
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->updates, 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
}

TEST_F(TimeFixture, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    auto* w = c->gameObject()->AddComponent<Waiter>();
    w->StartCoroutine(w->Game(0.5f));
    w->StartCoroutine(w->Real(0.5f));
    // Both waits are already running when the clock stops. In one real second the realtime wait
    // ends and the other makes no progress.
    Time::SetTimeScale(0);
    Run(60);
    EXPECT_EQ(c->fixed, 0);
    EXPECT_EQ(c->updates, 60);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real"}));
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    Time::SetTimeScale(1);
    // 31 frames are 0.517 s of game time, just past the 0.5 s wait that had been frozen.
    Run(31);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TimeFixture, LongFramesAreCappedAtTheMaximumStep) {
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    engine.Frame(5.0);  // a hitch of five seconds
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
    // The frame counts as 1/3 s, which holds 16 whole steps of 0.02 s (0.32 s).
    EXPECT_EQ(c->fixed, 16);
}

TEST_F(TimeFixture, FrameWaitsAndChildren) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // StartCoroutine runs the body up to its first wait, so "f0" is there before a frame has
    // passed. One frame then covers both the next-frame and the end-of-frame wait.
    w->StartCoroutine(w->Frames());
    EXPECT_EQ(w->log, (std::vector<std::string>{"f0"}));
    Run(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"f0", "f1", "eof"}));
    w->log.clear();
    w->StartCoroutine(w->Parent());
    // Five frames are 0.083 s, short of the child's 0.1 s; eight are 0.133 s.
    Run(5);
    EXPECT_TRUE(w->log.empty());
    Run(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(TimeFixture, CoroutinesStopWhenTheirObjectIsDeactivated) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Game(0.1f));
    // Deactivating the object drops its coroutines for good: activating it again does not bring
    // them back.
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    Run(20);
    EXPECT_TRUE(w->log.empty());
    // Disabling only the component lets it run on.
    w->StartCoroutine(w->Game(0.1f));
    w->SetEnabled(false);
    Run(20);
    EXPECT_EQ(w->log, (std::vector<std::string>{"game"}));
    auto h = w->StartCoroutine(w->Game(0.1f));
    w->StopCoroutine(h);
    Run(20);
    // Still the one entry from before, so the stopped coroutine never got past its wait.
    EXPECT_EQ(w->log.size(), 1u);
}

TEST_F(TimeFixture, InvokeRunsAfterGameTimeAndEndsWithItsOwner) {
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    int calls = 0, repeats = 0;
    c->Invoke([&] { ++calls; }, 0.25f);
    c->InvokeRepeating([&] { ++repeats; }, 0.0f, 0.1f);
    Run(14);  // 0.233 s
    EXPECT_EQ(calls, 0);
    // Sixteen frames make 0.267 s, past the 0.25 s delay.
    Run(2);
    EXPECT_EQ(calls, 1);
    // The single call is done, so what is still pending is the repeating one.
    EXPECT_TRUE(c->IsInvoking());
    // The object goes at the end of the next frame, so c must not be used after that.
    Destroy(c->gameObject());
    Run(1);
    int before = repeats;
    Run(30);
    EXPECT_EQ(repeats, before);
    // Repeats were due at 0, 0.1 and 0.2 s, which makes at least three; this rules out a pass
    // where nothing ever repeated.
    EXPECT_GE(before, 3);
}
