// One headless frame of a scene of 200 objects, each with a few components
// that run in the fixed step and the frame update, plus a coroutine each.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/random/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "platform/headless/HeadlessBackend.h"

using namespace engine;

namespace {
struct Mover : Component {
    float speed = 20;
    void FixedUpdate() override {
        transform()->Translate(Vec3::forward() * speed * Time::deltaTime());
    }
};
struct Spinner : Component {
    void Update() override { transform()->Rotate({0, 90 * Time::deltaTime(), 0}); }
    void LateUpdate() override {}
};
struct Blinker : Component {
    int blinks = 0;
    void Start() override { StartCoroutine(Blink()); }
    Coroutine Blink() {
        // Never returns, so each object keeps one waiting coroutine for the whole benchmark; a
        // wait of 0.25 s gives about four blinks per second of game time.
        for (;;) {
            co_await WaitForSeconds{0.25f};
            ++blinks;
        }
    }
};

void BM_HeadlessFrame200(benchmark::State& state) {
    Engine engine(1);
    SceneManager::AddScene("Bench", 0, [] {
        for (int i = 0; i < 200; ++i) {
            auto* go = GameObject::Create("obj" + std::to_string(i));
            // Four columns 3.5 apart, with z growing by 5 per object: i = 5 lands at x = 3.5, z =
            // 25.
            go->transform()->SetPosition({(i % 4) * 3.5f, 0, i * 5.0f});
            go->AddComponent<Mover>()->speed = Random::Range(5.0f, 30.0f);
            // The spin sits on a child, so it leaves the rotation of the parent that Mover drives
            // unchanged.
            auto* body = GameObject::Create("Body", go->transform());
            body->AddComponent<Spinner>();
            go->AddComponent<Blinker>();
        }
    });
    engine.StartScene("Bench");
    platform::HeadlessBackend backend;
    // One untimed step keeps the extra work of a first frame out of the figures.
    backend.Step(engine);
    for (auto _ : state)
        backend.Step(engine);
    // 200 roots plus a "Body" child each; a fixed number, so change it together with the loop's
    // count.
    state.counters["objects"] = 400;
}
BENCHMARK(BM_HeadlessFrame200);
}  // namespace

BENCHMARK_MAIN();
