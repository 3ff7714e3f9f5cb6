// The cost of one fixed step of a real run: the Play0 scene in free driving
// (a crash never stops it), first with nobody at the controls, then with the
// built-in driver working them. The figure to read is the "step" counter,
// the wall time per fixed step.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "driver/Autopilot.h"
#include "driver/HudControls.h"
#include "driver/RoadView.h"
#include "driver/TrafficForecast.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "foundation/Map.h"
#include "foundation/MapManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "session/GameMgr.h"

namespace {

// One run for the whole program: the game's managers live as long as the process.
struct Run {
    engine::Engine engine{5};
    platform::HeadlessBackend backend;
    engine::GameObject* driver = nullptr;

    Run() {
        content::RegisterScenes();
        engine.SetBackend(&backend);
        engine.StartScene("Play0");
        MapManager* maps = MapManager::Instance;
        maps->currentMap = &maps->mapList[0];
        maps->currentMap->type = Map::Type::No;
        GameMgr::Instance->police = false;
        engine.StartScene("Play0");
        Advance(600);  // through the countdown and onto a road full of traffic
    }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i)
            backend.Step(engine);
    }
    void Drive(bool on) {
        if (on && !driver) {
            driver = engine::GameObject::Create("Autopilot");
            driver->AddComponent<Autopilot>(std::make_unique<HudControls>());
            Advance(300);
        }
    }
    // The two-way mode from here on, with the driver at the wheel: a run
    // that ends in a crash starts again.
    bool twoWay = false;
    void TwoWay() {
        if (twoWay) return;
        twoWay = true;
        MapManager::Instance->currentMap->type = Map::Type::Two;
        Restart();
    }
    void Restart() {
        do {
            engine.StartScene("Play0");
            driver = nullptr;
            Advance(600);
            Drive(true);
        } while (GameMgr::Instance->runEnded());
    }
    bool Ended() const { return GameMgr::Instance->runEnded(); }
};

Run& TheRun() {
    static Run run;
    return run;
}

// One measured frame, kept out of line so that a profiler can be told to
// count only these (valgrind --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame(Run& run) {
    run.backend.Step(run.engine);
}

void Measure(benchmark::State& state, bool driver) {
    Run& run = TheRun();
    run.Drive(driver);
    const auto before = engine::Time::fixedStepCount();
    for (auto _ : state)
        MeasuredFrame(run);
    const double steps = static_cast<double>(engine::Time::fixedStepCount() - before);
    state.counters["step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["colliders"] = static_cast<double>(run.engine.physics().colliderCount());
}

// Registered in this order: the game alone runs before the driver joins.
void BM_GameStep(benchmark::State& state) {
    Measure(state, false);
}
void BM_GameStepWithDriver(benchmark::State& state) {
    Measure(state, true);
}
// The driver's own share of a step: one look at the road and one plan, on
// the road as the last step left it (the controls it holds stay held).
void BM_DriverLookAndPlan(benchmark::State& state) {
    Run& run = TheRun();
    run.Drive(true);
    Autopilot* pilot = run.driver->GetComponent<Autopilot>();
    for (auto _ : state)
        pilot->FixedUpdate();
}
// The same on the two-way road, where the driver also runs the traffic on
// by its rules: a step with the driver, and the driver's own share, with
// the road moved on a step (untimed) every 50 looks so that the forecast
// meets the road as it comes.
void BM_GameStepWithDriverTwoWay(benchmark::State& state) {
    Run& run = TheRun();
    run.TwoWay();
    double steps = 0;
    for (auto _ : state) {
        const auto before = engine::Time::fixedStepCount();
        MeasuredFrame(run);
        steps += static_cast<double>(engine::Time::fixedStepCount() - before);
        if (run.Ended()) {
            state.PauseTiming();
            run.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_DriverLookAndPlanTwoWay(benchmark::State& state) {
    Run& run = TheRun();
    run.TwoWay();
    Autopilot* pilot = run.driver->GetComponent<Autopilot>();
    int looks = 0;
    for (auto _ : state) {
        if (++looks % 50 == 0) {
            state.PauseTiming();
            MeasuredFrame(run);
            if (run.Ended()) run.Restart();
            pilot = run.driver->GetComponent<Autopilot>();
            state.ResumeTiming();
        }
        pilot->FixedUpdate();
    }
}
// The forecast benchmarks' road: every 20th look the run goes on a frame
// (untimed) and starts again once it ended; then a fresh look, false when
// there is no run to look at.
bool NextLook(benchmark::State& state, Run& run, RoadView& view, int& looks) {
    if (++looks % 20 == 0) {
        state.PauseTiming();
        MeasuredFrame(run);
        if (run.Ended()) run.Restart();
        state.ResumeTiming();
    }
    return view.Look(0.02f);
}
// The player's car as the look shows it, on its own line.
CarModel SeenCar(const RoadView& view) {
    CarModel me;
    me.x = me.targetX = view.me.x;
    me.z = (view.me.zBack + view.me.zFront) / 2;
    me.hw = view.me.halfWidth;
    me.hl = (view.me.zFront - view.me.zBack) / 2;
    me.speed = view.me.speed;
    me.progress = view.me.progressPerSpeed;
    me.top = view.me.topSpeed;
    return me;
}
// One look at the two-way road and one run of the traffic four seconds on
// (what the driver does at most ten times a second, more when it must try
// other plans), on the road as it comes.
void BM_ForecastTwoWay(benchmark::State& state) {
    Run& run = TheRun();
    run.TwoWay();
    RoadView view;
    TrafficForecast forecast;
    int looks = 0;
    for (auto _ : state) {
        if (!NextLook(state, run, view, looks)) continue;
        forecast.Load(view);
        forecast.Run(SeenCar(view), TrafficForecast::kMaxSteps);
        benchmark::DoNotOptimize(forecast.crashAt());
    }
}
// One plan search of the kind the driver makes on the two-way road: a look,
// the run of its line with room riding along, then tries of the other lines
// (its own lanes, dashes into the near oncoming lane that come back after a
// while), each with room.
void BM_ForecastPlansTwoWay(benchmark::State& state) {
    Run& run = TheRun();
    run.TwoWay();
    RoadView view;
    TrafficForecast forecast;
    int looks = 0;
    for (auto _ : state) {
        if (!NextLook(state, run, view, looks)) continue;
        const CarModel me = SeenCar(view);
        forecast.Load(view);
        forecast.RunAndRoom(me, TrafficForecast::kMaxSteps, 0.35f, 1.5f);
        CarModel line = me;
        line.roomX = 0.35f;
        line.roomZ = 1.5f;
        for (float x : {view.lanes[2], view.lanes[3]}) {
            line.targetX = x;
            benchmark::DoNotOptimize(forecast.Try(line, TrafficForecast::kMaxSteps));
        }
        for (float backIn : {1.0f, 1.6f, 2.4f}) {
            line.targetX = view.lanes[1];
            line.backX = view.lanes[2];
            line.backIn = backIn;
            benchmark::DoNotOptimize(forecast.Try(line, TrafficForecast::kMaxSteps));
        }
    }
}
BENCHMARK(BM_GameStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStepWithDriver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriverLookAndPlan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStepWithDriverTwoWay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriverLookAndPlanTwoWay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForecastTwoWay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForecastPlansTwoWay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
