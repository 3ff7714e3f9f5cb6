// One physics step (Step + DispatchEvents) on a four-lane road: traffic cars
// with front and rear trigger zones driving along z at their own speeds,
// catching up and touching, road markers across the lanes and side walls.
// The step should stay close to linear in the number of cars.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

constexpr float kLanes[4] = {-5.25f, -1.75f, 1.75f, 5.25f};
constexpr float kSpacing = 12.0f;  // average gap between cars of one lane

// Stands for a traffic car's zone script: reacts to what stays inside.
struct ZoneCounter : Component {
    int stays = 0;
    void OnTriggerStay(Collider* other) override {
        if (other->gameObject()->CompareTag("AI")) ++stays;
    }
};

struct Road {
    std::vector<Rigidbody*> cars;
    std::vector<float> speeds;
    float length = 0;
};

Road BuildRoad(int carCount) {
    Road road;
    road.length = carCount / 4.0f * kSpacing;
    for (int i = 0; i < carCount; ++i) {
        GameObject* car = GameObject::Create("car");
        car->tag = "AI";
        car->layer = 10;
        car->transform()->localPosition = {kLanes[i % 4], 0, Random::Range(0.0f, road.length)};
        auto* rb = car->AddComponent<Rigidbody>();
        rb->constraints =
            RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX;
        car->AddComponent<BoxCollider>(Vec3{0, 0.75f, 0}, Vec3{2, 1.5f, 4.5f});
        GameObject* front = GameObject::Create("front", car->transform());
        front->AddComponent<BoxCollider>(Vec3{0, 0.75f, 5}, Vec3{2, 1.5f, 5}, true);
        front->AddComponent<ZoneCounter>();
        GameObject* back = GameObject::Create("back", car->transform());
        back->AddComponent<BoxCollider>(Vec3{0, 0.75f, -4}, Vec3{2, 1.5f, 3}, true);
        back->AddComponent<ZoneCounter>();
        road.cars.push_back(rb);
        road.speeds.push_back(Random::Range(8.0f, 18.0f));
    }
    // Markers across the road every 30 units, walls in 100-unit pieces.
    for (float z = 0; z < road.length; z += 30) {
        GameObject* m = GameObject::Create("marker");
        m->transform()->localPosition = {0, 1, z};
        m->AddComponent<BoxCollider>(Vec3{}, Vec3{14, 2, 1}, true);
    }
    for (float z = 50; z < road.length + 50; z += 100)
        for (float x : {-8.0f, 8.0f}) {
            GameObject* w = GameObject::Create("wall");
            w->tag = "Wall";
            w->transform()->localPosition = {x, 1, z};
            w->AddComponent<BoxCollider>(Vec3{}, Vec3{1, 2, 100});
        }
    return road;
}

// Cars drive at their own speed (push-out stops them behind slower ones) and
// come round to the start when they reach the end of the road.
void Drive(Road& road) {
    for (std::size_t i = 0; i < road.cars.size(); ++i) {
        Rigidbody* rb = road.cars[i];
        rb->velocity = {0, 0, road.speeds[i]};
        Transform* t = rb->transform();
        if (t->localPosition->z > road.length) t->localPosition -= Vec3{0, 0, road.length};
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine(7);
    Road road = BuildRoad(static_cast<int>(state.range(0)));
    PhysicsWorld& world = engine.physics();
    // Settle: first steps sort the sweep and resolve the initial overlaps.
    for (int i = 0; i < 50; ++i) {
        Drive(road);
        world.Step(0.02f);
        world.DispatchEvents();
    }
    for (auto _ : state) {
        Drive(road);
        world.Step(0.02f);
        world.DispatchEvents();
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["pairs"] = static_cast<double>(world.pairCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A traffic probe: 10 units along +z from a car, against the traffic layers.
void BM_Raycast(benchmark::State& state) {
    Engine engine(7);
    Road road = BuildRoad(static_cast<int>(state.range(0)));
    engine.physics().Step(0.02f);
    engine.physics().DispatchEvents();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        Transform* t = road.cars[i++ % road.cars.size()]->transform();
        hits += Physics::Raycast(t->position() + Vec3{0, 0.75f, 0}, Vec3::forward(), 10.0f, 9220);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
