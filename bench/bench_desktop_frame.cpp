// Frames of the desktop backend in a window: 200 boxes (a quarter of them
// moving, like traffic), a sun, a rear-view mirror camera and a HUD-like
// canvas whose speed text changes every frame, at 1280 x 720. Under Xvfb this
// measures Mesa's software rasteriser (llvmpipe); LP_NUM_THREADS limits its threads.
// The window runs GL on Mesa's driver thread; mesa_glthread=false measures
// the game's thread making every GL call itself.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_desktop_frame
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_desktop_frame
//   mesa_glthread=false xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_desktop_frame
//
// Counters: median and 99th-percentile frame time over the 600 frames, the
// CPU time all the process's threads spent per frame (steadier than the wall
// clock on a busy machine) and the main thread's alone, the time from
// opening the window to the first frame shown, the peak RSS, and the draw
// calls, renderers and triangles of the last frame.
#include <benchmark/benchmark.h>

#if CARRUN_HAVE_DESKTOP
#include <functional>
#include <memory>

#include <sys/resource.h>
#include "content/Content.h"
#include "driver/Autopilot.h"
#include "driver/HudControls.h"
#include "engine/core/SceneManager.h"
#include "foundation/Map.h"
#include "foundation/MapManager.h"
#include "foundation/SetManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/GlRenderer.h"

using namespace engine;

namespace {

struct Drive : Component {
    float speed = 10;
    void Update() override {
        Vec3 p = transform()->localPosition;
        p.z += speed * Time::deltaTime();
        if (p.z > 400) p.z -= 400;
        transform()->localPosition = p;
    }
};

struct Speedo : Component {
    Text* text = nullptr;
    int frame = 0;
    void Update() override { text->text = std::to_string(80 + (frame++ % 120)) + " km/h"; }
};

GameObject* Widget(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    RectTransform::Of(go)->Set(anchor, anchor, anchor, pos, size);
    return go;
}

void BuildScene() {
    auto box = std::make_shared<const Mesh>(Mesh::Box({1, 1, 1}));
    auto wedge = std::make_shared<const Mesh>(Mesh::Wedge({1, 1, 1}));
    auto wheel = std::make_shared<const Mesh>(Mesh::Cylinder(0.5f, 1, 16));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->localRotation = Quat::Euler(50, -30, 0);
    sun->AddComponent<Light>();
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 4, -10};
    cam->transform()->localRotation = Quat::Euler(12, 0, 0);
    cam->AddComponent<Camera>();
    GameObject* mirror = GameObject::Create("Mirror");
    mirror->transform()->localPosition = {0, 3, -8};
    mirror->transform()->localRotation = Quat::Euler(0, 180, 0);
    auto* mc = mirror->AddComponent<Camera>();
    mc->rect = Rect(0.35f, 0.8f, 0.3f, 0.18f);
    mc->depth = 1;

    auto road = GameObject::Create("Road");
    road->transform()->localPosition = {0, -0.05f, 190};
    road->transform()->localScale = {14, 0.1f, 420};
    road->AddComponent<MeshRenderer>(
        box, std::make_shared<Material>("road", "_Color", Color(0.3f, 0.3f, 0.32f)));
    for (int i = 0; i < 199; ++i) {
        GameObject* go = GameObject::Create("Box" + std::to_string(i));
        float lane = static_cast<float>(i % 4) * 3.5f - 5.25f;
        go->transform()->localPosition = {lane, 1, static_cast<float>(i) * 2.0f};
        go->transform()->localScale = {1.8f, 1.4f, 4};
        const MeshPtr& m = i % 10 == 0 ? wedge : (i % 10 == 1 ? wheel : box);
        float hue = static_cast<float>(i % 7) / 7.0f;
        go->AddComponent<MeshRenderer>(
            m, std::make_shared<Material>("car", "_DiffuseColor", Color(hue, 1 - hue, 0.5f)));
        if (i % 4 == 0) go->AddComponent<Drive>()->speed = 5.0f + static_cast<float>(i % 9);
    }

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const char* names[] = {"btnThrottle", "btnBrake",  "btnLeft",  "btnRight",
                           "btnHorn",     "btnCamera", "btnPause", "btnFull"};
    for (int i = 0; i < 8; ++i) {
        GameObject* b = Widget(names[i], canvas, {i < 4 ? 0.0f : 1.0f, 0},
                               {i < 4 ? 20.0f + i * 150 : -20.0f - (i - 4) * 150, 20}, {130, 110});
        b->AddComponent<Image>()->color = Color(1, 1, 1, 0.6f);
        b->AddComponent<Button>();
        GameObject* label = Widget("txt", b, {0.5f, 0.5f}, {0, 0}, {130, 40});
        auto* t = label->AddComponent<Text>();
        t->text = names[i] + 3;
        t->fontSize = 22;
        t->alignment = TextAnchor::MiddleCenter;
    }
    GameObject* gauge = Widget("imgFull", canvas, {0.5f, 1}, {0, -30}, {400, 30});
    auto* g = gauge->AddComponent<Image>();
    g->type = Image::Type::Filled;
    g->SetFillAmount(0.7f);
    g->color = Color(0.2f, 0.8f, 1);
    GameObject* speed = Widget("txtCurrentSpeed", canvas, {0, 1}, {20, -20}, {300, 80});
    auto* st = speed->AddComponent<Text>();
    st->fontSize = 48;
    st->color = Color::white();
    GameObject* score = Widget("txtScore", canvas, {1, 1}, {-20, -20}, {300, 60});
    auto* sc = score->AddComponent<Text>();
    sc->text = "Score 12345";
    sc->fontSize = 36;
    sc->alignment = TextAnchor::UpperRight;
    speed->AddComponent<Speedo>()->text = st;
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// CPU seconds of every thread of the process (the rasteriser's included),
// or of the main thread alone (the game, the UI and the calls into GL).
double CpuSeconds(int who = RUSAGE_SELF) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Times 600 windowed frames of whatever setUp builds in a fresh engine.
void TimeFrames(benchmark::State& state, const std::function<void(Engine&)>& setUp) {
    Engine engine(1);
    setUp(engine);
    platform::DesktopConfig cfg;
    cfg.vsync = false;
    cfg.sound = false;
    auto t0 = std::chrono::steady_clock::now();
    platform::DesktopBackend backend;
    std::string why;
    if (!backend.Open(cfg, why)) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    backend.RunFrame(engine, 1.0 / 60);
    double firstFrameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (int i = 0; i < 20; ++i)
        backend.RunFrame(engine, 1.0 / 60);  // warm caches and the driver

    std::vector<double> ms;
    ms.reserve(600);
    double cpu0 = CpuSeconds();
    double main0 = CpuSeconds(RUSAGE_THREAD);
    for (auto _ : state) {
        auto a = std::chrono::steady_clock::now();
        backend.RunFrame(engine, 1.0 / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a)
                         .count());
    }
    const double frames = static_cast<double>(std::max<std::size_t>(1, ms.size()));
    double cpuMs = (CpuSeconds() - cpu0) * 1000.0 / frames;
    double mainMs = (CpuSeconds(RUSAGE_THREAD) - main0) * 1000.0 / frames;
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * (ms.size() - 1) + 0.5))];
    };
    state.counters["p50_ms"] = pct(0.5);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["cpu_ms_per_frame"] = cpuMs;
    state.counters["main_cpu_ms"] = mainMs;
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKb()) / 1024.0;
    state.counters["draw_calls"] = backend.sceneRenderer().drawCalls();
    state.counters["drawn"] = backend.sceneRenderer().drawnRenderers();
    state.counters["triangles"] = static_cast<double>(backend.sceneRenderer().drawnTriangles());
    const char* lp = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (lp ? lp : "default") +
                   (backend.glThreaded() ? " GL on Mesa's thread" : " GL on the main thread"));
}

void BM_DesktopFrame200(benchmark::State& state) {
    TimeFrames(state, [](Engine&) { BuildScene(); });
}
BENCHMARK(BM_DesktopFrame200)->Iterations(600)->Unit(benchmark::kMillisecond);

// The real game: a two-way run on the first map with the HUD, traffic and
// the police, driven by the built-in driver through the on-screen controls;
// with the player's default settings, or with the rear-view mirror shown.
void StartRunPlay0(Engine& e, bool mirror) {
    content::RegisterScenes();
    e.StartScene("Play0");
    if (MapManager::Instance && MapManager::Instance->currentMap)
        MapManager::Instance->currentMap->type = Map::Type::Two;
    if (SetManager::Instance) SetManager::Instance->UseMirrors(mirror);
    e.StartScene("Play0");
    auto* driver = GameObject::Create("Autopilot");
    driver->AddComponent<Autopilot>(std::make_unique<HudControls>());
    DontDestroyOnLoad(driver);
}

void BM_DesktopRunPlay0(benchmark::State& state) {
    TimeFrames(state, [](Engine& e) { StartRunPlay0(e, false); });
}
BENCHMARK(BM_DesktopRunPlay0)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_DesktopRunPlay0Mirror(benchmark::State& state) {
    TimeFrames(state, [](Engine& e) { StartRunPlay0(e, true); });
}
BENCHMARK(BM_DesktopRunPlay0Mirror)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

#else

// Built without the desktop backend: nothing to measure.
static void BM_DesktopFrame200(benchmark::State& state) {
    state.SkipWithError("built without the desktop backend");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_DesktopFrame200);

#endif

BENCHMARK_MAIN();
