// One physics step (Step + DispatchEvents) on a four-lane road: traffic cars
// with front and rear trigger zones driving along z at their own speeds,
// catching up and touching, road markers across the lanes and side walls.
// The step should stay close to linear in the number of cars.
//
// Where Box2D is installed, the same road is also built in Box2D (seen from
// above: x across, z along) and both are timed in the same run, the step and
// a traffic probe for 10, 100 and 1000 cars; a table of ratios follows.
// Both sides do the same work for the zones: as the traffic's own scripts,
// a front zone looks at the tag of every car it holds on every step, and a
// rear zone at the tag of each car that comes in or goes out.
//
// Faster cars bunch up behind slower ones, so the road fills with queues the
// longer it runs. For the figures to compare the same traffic at every size
// and in both engines, each timed run is one stretch of the same length from
// a freshly built road: kSettleSteps untimed, then kStretchSteps timed. A
// benchmark's time is that of one stretch; the table shows it per step. The
// counter pairs/car (overlapping pairs for us, contacts for Box2D, over the
// timed steps) shows the traffic is as dense at every size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if CARRUN_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/runtime/Engine.h"
#include "traffic/ProbeLayers.h"

using namespace engine;

namespace {

constexpr float kLanes[4] = {-5.25f, -1.75f, 1.75f, 5.25f};
constexpr float kSpacing = 12.0f;   // average gap between cars of one lane
constexpr int kSettleSteps = 50;    // first steps sort the sweep and resolve the initial overlaps
constexpr int kStretchSteps = 250;  // five seconds of traffic timed per run

// Where along the road car i starts: somewhere in its own kSpacing-long
// stretch of its lane. Scattering the cars over the whole road instead would
// leave each car fewer neighbours on a short road than on a long one (the
// others of its lane are one fewer than the road's share).
float StartOf(int i) {
    return static_cast<float>(i / 4) * kSpacing + Random::Range(0.0f, kSpacing);
}

// Stands for a traffic car's front zone script: reacts to what stays inside.
struct FrontZone : Component {
    int stays = 0;
    void OnTriggerStay(Collider* other) override {
        if (other->gameObject()->CompareTag("AI")) ++stays;
    }
};

// Stands for its rear zone script: reacts to cars coming in and going out.
struct BackZone : Component {
    int inside = 0;
    void OnTriggerEnter(Collider* other) override {
        if (other->gameObject()->CompareTag("AI")) ++inside;
    }
    void OnTriggerExit(Collider* other) override {
        if (other->gameObject()->CompareTag("AI")) --inside;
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
        car->transform()->localPosition = {kLanes[i % 4], 0, StartOf(i)};
        auto* rb = car->AddComponent<Rigidbody>();
        rb->constraints =
            RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX;
        car->AddComponent<BoxCollider>(Vec3{0, 0.75f, 0}, Vec3{2, 1.5f, 4.5f});
        GameObject* front = GameObject::Create("front", car->transform());
        front->AddComponent<BoxCollider>(Vec3{0, 0.75f, 5}, Vec3{2, 1.5f, 5}, true);
        front->AddComponent<FrontZone>();
        GameObject* back = GameObject::Create("back", car->transform());
        back->AddComponent<BoxCollider>(Vec3{0, 0.75f, -4}, Vec3{2, 1.5f, 3}, true);
        back->AddComponent<BackZone>();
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

// One timed step, kept out of line so that a profiler can be told to count
// only these (valgrind --toggle-collect='*MeasuredStep*').
[[gnu::noinline]] void MeasuredStep(Road& road, PhysicsWorld& world) {
    Drive(road);
    world.Step(0.02f);
    world.DispatchEvents();
}

void BM_PhysicsStep(benchmark::State& state) {
    const int carCount = static_cast<int>(state.range(0));
    std::unique_ptr<Engine> engine;
    std::uint64_t seed = 1;
    double pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset();
        engine = std::make_unique<Engine>(seed++);
        Road road = BuildRoad(carCount);
        PhysicsWorld& world = engine->physics();
        for (int i = 0; i < kSettleSteps; ++i) {
            Drive(road);
            world.Step(0.02f);
            world.DispatchEvents();
        }
        state.ResumeTiming();
        for (int i = 0; i < kStretchSteps; ++i) {
            MeasuredStep(road, world);
            pairs += static_cast<double>(world.pairCount());
        }
    }
    const double steps = static_cast<double>(state.iterations()) * kStretchSteps;
    state.counters["colliders"] = static_cast<double>(engine->physics().colliderCount());
    state.counters["pairs/car"] = pairs / (steps * carCount);
    state.SetItemsProcessed(static_cast<std::int64_t>(steps) * carCount);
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
        hits += Physics::Raycast(t->position() + Vec3{0, 0.75f, 0}, Vec3::forward(), 10.0f,
                                 ProbeLayers::mask);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast)->Arg(10)->Arg(100)->Arg(1000);

#if CARRUN_HAVE_BOX2D
// ---------------------------------------------------------------- Box2D

constexpr std::uint16_t kBoxTraffic = 1 << 10;
constexpr std::uint16_t kBoxZones = 1 << 0;
constexpr std::uint16_t kProbeMask = ProbeLayers::mask & 0xffff;

// What the zone scripts look at: each body's tag, held apart from the body
// as a game object holds its own.
struct BoxTag {
    std::string tag;
};

enum class BoxZone : std::uintptr_t { None, Front, Back };

BoxZone ZoneOf(b2Fixture* f) {
    return static_cast<BoxZone>(f->GetUserData().pointer);
}

bool TaggedAI(b2Fixture* f) {
    const auto* t = reinterpret_cast<const BoxTag*>(f->GetBody()->GetUserData().pointer);
    return t && t->tag == "AI";
}

// The rear zones' enter and exit, as BackZone: Box2D tells of a sensor
// contact's start and end.
struct ZoneListener : b2ContactListener {
    int inside = 0;
    void Count(b2Contact* c, int by) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (ZoneOf(a) == BoxZone::Back && TaggedAI(b)) inside += by;
        if (ZoneOf(b) == BoxZone::Back && TaggedAI(a)) inside += by;
    }
    void BeginContact(b2Contact* c) override { Count(c, 1); }
    void EndContact(b2Contact* c) override { Count(c, -1); }
};

struct BoxRoad {
    b2World world{b2Vec2(0, 0)};
    ZoneListener listener;
    std::vector<b2Body*> cars;
    std::vector<float> speeds, lanes;
    std::vector<std::unique_ptr<BoxTag>> tags;
    int stays = 0;
    float length = 0;
};

// The front zones' stays, as FrontZone: Box2D has no stay callback, so
// after each step the touching contacts are walked, as its own users do.
void CountStays(BoxRoad& road) {
    for (b2Contact* c = road.world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (ZoneOf(a) == BoxZone::Front && TaggedAI(b)) ++road.stays;
        if (ZoneOf(b) == BoxZone::Front && TaggedAI(a)) ++road.stays;
    }
}

void StepBox(BoxRoad& road) {
    road.world.Step(0.02f, 8, 3);
    CountStays(road);
}

b2BodyDef Tagged(BoxRoad& road, const char* tag) {
    road.tags.push_back(std::make_unique<BoxTag>(BoxTag{tag}));
    b2BodyDef bd;
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(road.tags.back().get());
    return bd;
}

b2Fixture* AddBox(b2Body* body, float w, float l, float offset, bool sensor, std::uint16_t category,
                  BoxZone zone = BoxZone::None) {
    b2PolygonShape shape;
    shape.SetAsBox(w / 2, l / 2, b2Vec2(0, offset), 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.isSensor = sensor;
    fd.filter.categoryBits = category;
    fd.userData.pointer = static_cast<std::uintptr_t>(zone);
    return body->CreateFixture(&fd);
}

// The road of BuildRoad: the same cars, zones, markers and walls, placed the same way.
std::unique_ptr<BoxRoad> BuildBoxRoad(int carCount, std::uint64_t seed) {
    auto road = std::make_unique<BoxRoad>();
    Random::InitState(seed);
    road->world.SetContactListener(&road->listener);
    road->length = carCount / 4.0f * kSpacing;
    for (int i = 0; i < carCount; ++i) {
        b2BodyDef bd = Tagged(*road, "AI");
        bd.type = b2_dynamicBody;
        bd.fixedRotation = true;
        bd.position.Set(kLanes[i % 4], StartOf(i));
        b2Body* car = road->world.CreateBody(&bd);
        AddBox(car, 2, 4.5f, 0, false, kBoxTraffic);
        AddBox(car, 2, 5, 5, true, kBoxZones, BoxZone::Front);
        AddBox(car, 2, 3, -4, true, kBoxZones, BoxZone::Back);
        road->cars.push_back(car);
        road->lanes.push_back(kLanes[i % 4]);
        road->speeds.push_back(Random::Range(8.0f, 18.0f));
    }
    for (float z = 0; z < road->length; z += 30) {
        b2BodyDef bd = Tagged(*road, "Untagged");
        bd.position.Set(0, z);
        AddBox(road->world.CreateBody(&bd), 14, 1, 0, true, kBoxZones);
    }
    for (float z = 50; z < road->length + 50; z += 100)
        for (float x : {-8.0f, 8.0f}) {
            b2BodyDef bd = Tagged(*road, "Wall");
            bd.position.Set(x, z);
            AddBox(road->world.CreateBody(&bd), 1, 100, 0, false, kBoxZones);
        }
    return road;
}

// As Drive: each car at its own speed in its own lane, round to the start at the end.
void DriveBox(BoxRoad& road) {
    for (std::size_t i = 0; i < road.cars.size(); ++i) {
        b2Body* car = road.cars[i];
        b2Vec2 p = car->GetPosition();
        car->SetLinearVelocity(b2Vec2((road.lanes[i] - p.x) * 5, road.speeds[i]));
        if (p.y > road.length) car->SetTransform(b2Vec2(p.x, p.y - road.length), 0);
    }
}

// The stretches of BM_PhysicsStep: the same seeds, the same settling and timed steps.
void BM_Box2dStep(benchmark::State& state) {
    const int carCount = static_cast<int>(state.range(0));
    std::unique_ptr<BoxRoad> road;
    std::uint64_t seed = 1;
    double pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        road.reset();
        road = BuildBoxRoad(carCount, seed++);
        for (int i = 0; i < kSettleSteps; ++i) {
            DriveBox(*road);
            StepBox(*road);
        }
        state.ResumeTiming();
        for (int i = 0; i < kStretchSteps; ++i) {
            DriveBox(*road);
            StepBox(*road);
            pairs += road->world.GetContactCount();
        }
    }
    const double steps = static_cast<double>(state.iterations()) * kStretchSteps;
    state.counters["pairs/car"] = pairs / (steps * carCount);
    state.SetItemsProcessed(static_cast<std::int64_t>(steps) * carCount);
}
BENCHMARK(BM_Box2dStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The nearest traffic car within 10 units ahead, as the probe of BM_Raycast.
struct NearestTraffic : b2RayCastCallback {
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!(f->GetFilterData().categoryBits & kProbeMask)) return -1;
        hit = true;
        return fraction;
    }
};

void BM_Box2dRaycast(benchmark::State& state) {
    auto road = BuildBoxRoad(static_cast<int>(state.range(0)), 7);
    DriveBox(*road);
    road->world.Step(0.02f, 8, 3);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        b2Vec2 p = road->cars[i++ % road->cars.size()]->GetPosition();
        NearestTraffic probe;
        road->world.RayCast(&probe, p, b2Vec2(p.x, p.y + 10));
        hits += probe.hit;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Box2dRaycast)->Arg(10)->Arg(100)->Arg(1000);
#endif

// Prints the usual table, and remembers each benchmark's time per iteration.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.iterations <= 0) continue;
            // With repetitions, the median stands for the benchmark.
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median) continue;
            std::string name = r.benchmark_name();
            if (median) name = name.substr(0, name.size() - std::string("_median").size());
            if (median || !seconds.count(name + "#median"))
                seconds[name] = r.real_accumulated_time / static_cast<double>(r.iterations);
            if (median) seconds[name + "#median"] = 1;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatios(const std::map<std::string, double>& s) {
    auto at = [&](const std::string& name) {
        auto it = s.find(name);
        return it == s.end() ? 0.0 : it->second;
    };
    std::printf("\n%6s %12s %12s %8s %12s %12s %8s\n", "cars", "step us", "Box2D us", "ratio",
                "ray ns", "Box2D ns", "ratio");
    for (int n : {10, 100, 1000}) {
        std::string k = "/" + std::to_string(n);
        double step = at("BM_PhysicsStep" + k) / kStretchSteps;
        double boxStep = at("BM_Box2dStep" + k) / kStretchSteps;
        double ray = at("BM_Raycast" + k), boxRay = at("BM_Box2dRaycast" + k);
        if (step <= 0 || boxStep <= 0 || ray <= 0 || boxRay <= 0) continue;
        std::printf("%6d %12.2f %12.2f %8.2f %12.1f %12.1f %8.2f\n", n, step * 1e6, boxStep * 1e6,
                    boxStep / step, ray * 1e9, boxRay * 1e9, boxRay / ray);
    }
    double a = at("BM_PhysicsStep/100"), b = at("BM_PhysicsStep/1000");
    double c = at("BM_Box2dStep/100"), d = at("BM_Box2dStep/1000");
    if (a > 0 && b > 0 && c > 0 && d > 0)
        std::printf("step growth from 100 to 1000 cars: %.2f times (Box2D %.2f times)\n", b / a,
                    d / c);
    std::printf("ratio: Box2D's time over ours (above 1: ours is cheaper)\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    PrintRatios(recorder.seconds);
    benchmark::Shutdown();
    return 0;
}
