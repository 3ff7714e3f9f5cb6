/*
 * Checks that a simulation depends on its seed alone, and tests the random ranges and application
 * events that go with it. A scene of randomly driven objects runs for a fixed number of frames,
 * and its end state is folded into one number that is compared between runs. Separate tests cover
 * the bounds of the random ranges and the delivery of pause and quit events.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/input/InputState.h"
#include "engine/random/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "platform/headless/HeadlessBackend.h"

using namespace engine;

namespace {

// Drives along z at a random speed, changes lane at random moments and
// spawns and destroys followers: enough moving parts to expose any
// order-dependent or clock-dependent step.
struct Wanderer : Component {
    float speed = 0;
    float lane = 0;
    void Start() override {
        speed = Random::Range(5.0f, 30.0f);
        StartCoroutine(ChangeLanes());
    }
    void FixedUpdate() override {
        Vec3 p = transform()->position();
        // Closes a tenth of the remaining gap each step: from x 0 towards lane 3.5 it goes to
        // 0.35, then 0.665. The position must be set before the Translate below, because p is a
        // copy taken earlier and would overwrite the forward move.
        p.x += (lane - p.x) * 0.1f;
        transform()->SetPosition(p);
        transform()->Translate(Vec3::forward() * speed * Time::deltaTime());
    }
    Coroutine ChangeLanes() {
        for (;;) {
            co_await WaitForSeconds{Random::Range(0.2f, 1.5f)};
            // The integer range leaves out 4, so the lanes lie at 0, 3.5, 7 and 10.5.
            lane = static_cast<float>(Random::Range(0, 4)) * 3.5f;
            if (Random::value() < 0.3f) {
                auto* f = GameObject::Create("follower");
                f->transform()->SetPosition(transform()->position());
                // Followers wander as well, drawing random numbers and possibly spawning more
                // until their delayed Destroy takes effect. A change in update order therefore
                // changes who gets which number.
                f->AddComponent<Wanderer>();
                Destroy(f, Random::Range(0.5f, 2.0f));
            }
        }
    }
};

// Folds the bytes into h one by one, so their order matters. Passing the previous result back in
// as h chains several pieces into one digest.
std::uint64_t Digest(std::uint64_t h, const void* data, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// Hashes the raw bytes of each root's position, so even a difference in the last bit of a float
// counts. The order of scenes and roots counts too, as does the number of fixed steps.
std::uint64_t DigestWorld() {
    std::uint64_t h = 1469598103934665603ull;
    for (Scene* s : World::Current()->loadedScenes())
        for (auto& root : s->roots()) {
            Vec3 p = root->transform()->position();
            h = Digest(h, &p, sizeof p);
            h = Digest(h, root->name.data(), root->name.size());
        }
    std::int64_t steps = Time::fixedStepCount();
    return Digest(h, &steps, sizeof steps);
}

std::uint64_t RunSeeded(std::uint64_t seed) {
    Engine engine(seed);
    SceneManager::AddScene("Road", 0, [] {
        for (int i = 0; i < 20; ++i) {
            auto* go = GameObject::Create("car" + std::to_string(i));
            go->transform()->SetPosition({0, 0, i * 8.0f});
            go->AddComponent<Wanderer>();
        }
    });
    engine.StartScene("Road");
    platform::HeadlessBackend backend;
    backend.RunFrames(engine, 600);
    // The digest reads the current world, so it is taken while engine is still in scope.
    return DigestWorld();
}

}  // namespace

TEST(Determinism, SameSeedSameWorld) {
    std::uint64_t a = RunSeeded(42);
    std::uint64_t b = RunSeeded(42);
    EXPECT_EQ(a, b);
    // Guards against a digest that never changes: without this, the equality above could pass for
    // a world that ignores its seed.
    EXPECT_NE(a, RunSeeded(43));
}

TEST(RandomRanges, IntegerUpperBoundExcludedRealBothEnds) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawMin |= v == 0;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // With equal bounds the integer range returns that bound, although the upper end is otherwise
    // excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

namespace {
struct PauseListener : Component {
    std::vector<bool> pauses;
    bool quit = false;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationQuit() override { quit = true; }
};
}  // namespace

TEST(ApplicationEvents, PauseResumeAndQuitReachActiveComponents) {
    Engine engine(1);
    auto* on = GameObject::Create("on")->AddComponent<PauseListener>();
    auto* off = GameObject::Create("off")->AddComponent<PauseListener>();
    off->gameObject()->SetActive(false);
    engine.input().PushApplicationPause(true);
    // Both events are queued before a single frame, so the listener must see each one in order,
    // not just the final state.
    engine.input().PushApplicationPause(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(on->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off->pauses.empty());
    engine.input().PushApplicationQuit();
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(on->quit);
    EXPECT_TRUE(engine.quitRequested());
}
