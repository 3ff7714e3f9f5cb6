/*
 * Runs the engine in a desktop window, joining the window, input, two renderers and the sound
 * mixer to it. Open brings the parts up and Run repeats RunFrame, which attaches the engine,
 * installs this object as its backend and starts a frame. PollEvents feeds input and pause changes
 * to the engine, Render and RenderGui draw at the size UpdateGeometry stored, and Present takes
 * screenshots before it swaps the buffers. Detach breaks the links to the engine before the parts
 * close.
 */
#include "platform/desktop/DesktopBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/GuiContext.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/GlUiRenderer.h"
#include "platform/desktop/OpenAlMixer.h"
#include "platform/desktop/SdlWindow.h"

namespace platform {

namespace {

// Screenshot runs without a set frame time use this step, so the chosen frame shows the same game
// time on a fast or a slow machine.
constexpr double kScreenshotFrameTime = 1.0 / 60.0;

}  // namespace

DesktopBackend::DesktopBackend()
    : window_(std::make_unique<SdlWindow>()),
      input_(std::make_unique<DesktopInput>()),
      scene_(std::make_unique<GlRenderer>()),
      ui_(std::make_unique<GlUiRenderer>()),
      mixer_(std::make_unique<OpenAlMixer>()) {}

DesktopBackend::~DesktopBackend() {
    Close();
}

bool DesktopBackend::isOpen() const {
    return window_->isOpen();
}

WindowPlace DesktopBackend::windowPlace() const {
    return window_->Place();
}

bool DesktopBackend::glThreaded() const {
    return window_->glThreaded();
}

GlRenderer& DesktopBackend::sceneRenderer() {
    return *scene_;
}

OpenAlMixer& DesktopBackend::mixer() {
    return *mixer_;
}

// Starts from a closed state and may be called again on an open window. A failure of the window or
// a renderer undoes what was opened and returns false with the reason; missing controllers or
// sound just log a warning.
bool DesktopBackend::Open(const DesktopConfig& config, std::string& error) {
    Close();
    config_ = config;
    error_.clear();
    // The reason is printed as one line (drivers' messages may hold several).
    auto fail = [&] {
        for (char& ch : error)
            if (ch == '\n' || ch == '\r') ch = ' ';
        while (!error.empty() && error.back() == ' ')
            error.pop_back();
        Close();
        return false;
    };
    if (!window_->Open(config_, error)) return fail();
    if (!scene_->Init(error) || !ui_->Init(config_.fontDir, error)) return fail();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Debug::LogWarning("game controllers unavailable: {}", SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    input_->SetMouseTilt(config_.mouseTilt);
    if (config_.sound && !mixer_->Open())
        engine::Debug::LogWarning("no sound output could be opened; the game runs silent");
    screenshotDone_ = false;
    frames_ = 0;
    paused_ = false;
    UpdateGeometry();
    engine::Debug::Log("desktop window open ({}), {} x {} pixels", window_->description(), drawW_,
                       drawH_);
    return true;
}

// Runs at the start of Open, after a failed one and from the destructor, so it has to tolerate
// parts that are not open.
void DesktopBackend::Close() {
    Detach();
    if (window_->isOpen()) {
        // The renderers go while the window still exists, as their GL objects belong to its
        // context.
        ui_->Shutdown();
        scene_->Shutdown();
        input_->CloseControllers();
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        IMG_Quit();
    }
    mixer_->Close();
    window_->Close();
    // SDL_WasInit(0) returns the subsystems still running; SDL_Quit is held back until there are
    // none, so SDL used elsewhere in the process keeps working.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void DesktopBackend::Attach(engine::Engine& engine) {
    // RunFrame calls this on every frame, so a repeat for the same engine returns at once and
    // leaves its mixer alone.
    if (attached_ == &engine) return;
    Detach();
    attached_ = &engine;
    if (mixer_->isOpen()) engine.audio().SetMixer(mixer_.get());
}

void DesktopBackend::Detach() {
    if (!attached_) return;
    if (&attached_->audio().mixer() == mixer_.get()) attached_->audio().SetMixer(nullptr);
    if (attached_->backend() == this) attached_->SetBackend(nullptr);
    attached_ = nullptr;
}

void DesktopBackend::UpdateGeometry() {
    int ww = 0, wh = 0;
    window_->WindowSize(ww, wh);
    window_->DrawableSize(drawW_, drawH_);
    // A window without a drawable area still gives the screen and the renderers a positive size, 1
    // x 1.
    if (drawW_ <= 0 || drawH_ <= 0) drawW_ = drawH_ = 1;
    input_->SetGeometry(ww, wh, drawW_, drawH_);
    engine::Screen::SetSize(drawW_, drawH_);
}

bool DesktopBackend::Run(engine::Engine& engine, const std::function<bool()>& keepGoing) {
    if (!isOpen()) {
        error_ = "the window is not open";
        return false;
    }
    double fixed = config_.fixedFrameTime;
    if (fixed <= 0 && !config_.screenshotPath.empty()) fixed = kScreenshotFrameTime;
    // Without vsync the loop would spin as fast as the machine goes.
    bool pace =
        config_.maxFramesPerSecond > 0 && !window_->vsyncActive() && config_.screenshotPath.empty();
    // At 60 frames a second the budget is 16.67 ms: a frame that took 10 ms is followed by a delay
    // of 6 ms, as the fraction is cut off.
    const double budget = pace ? 1.0 / config_.maxFramesPerSecond : 0;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double dt = 1.0 / 60.0;
    while (!engine.quitRequested() && !screenshotDone_) {
        if (keepGoing && !keepGoing()) break;
        RunFrame(engine, fixed > 0 ? fixed : dt);
        if (pace) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        // Read after the delay, so the next dt includes the wait and game time follows real time.
        Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - last) / freq;
        last = now;
    }
    // The engine may outlive this object and must not keep pointers to it or its mixer.
    Detach();
    // A failed screenshot sets error_ during the loop, so a run that missed its picture returns
    // false.
    return error_.empty();
}

void DesktopBackend::RunFrame(engine::Engine& engine, double dt) {
    Attach(engine);
    engine.SetBackend(this);
    input_->SetFrameTime(static_cast<float>(dt));
    engine.Frame(dt);
}

void DesktopBackend::PollEvents(engine::Engine& engine) {
    engine::InputState& in = engine.input();
    UpdateGeometry();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // A quit handler takes the request over completely; the engine is told to quit
                // just when none is set.
                if (quitHandler_)
                    quitHandler_();
                else
                    engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != window_->id()) break;
                // Minimised without losing the focus first (some window managers) is away too.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Keys let go while the window is away never send their release.
                    input_->ReleaseAll(in);
                    // The paused_ flag lets one pause through when focus loss and minimising both
                    // arrive, and one resume on return.
                    if (!paused_) in.PushApplicationPause(true);
                    paused_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (paused_) in.PushApplicationPause(false);
                    paused_ = false;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    UpdateGeometry();
                }
                break;
            case SDL_KEYDOWN: {
                SDL_Scancode sc = e.key.keysym.scancode;
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (sc == SDL_SCANCODE_F11 || (alt && sc == SDL_SCANCODE_RETURN)) {
                    // Holding the key sends repeats, which would flip the window back and forth.
                    if (!e.key.repeat) window_->ToggleFullscreen();
                    break;
                }
                if (sc == SDL_SCANCODE_F12) {
                    if (!e.key.repeat) f12_ = true;
                    break;
                }
                input_->HandleEvent(e, in);
                break;
            }
            case SDL_KEYUP: {
                SDL_Scancode sc = e.key.keysym.scancode;
                // The presses of these keys were not passed on, so their releases are kept from
                // the game as well.
                if (sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12) break;
                input_->HandleEvent(e, in);
                break;
            }
            default:
                input_->HandleEvent(e, in);
                break;
        }
    }
    input_->Update(in);
}

void DesktopBackend::Render(engine::Engine&) {
    scene_->Render(drawW_, drawH_);
}

void DesktopBackend::RenderGui(engine::Engine& engine) {
    ui_->Render(drawW_, drawH_, &engine.gui());
}

void DesktopBackend::Present(engine::Engine& engine) {
    ++frames_;
    // The counter is already 1 on the first frame, so a screenshotFrame of 0 or less means that
    // one.
    const bool shotFrame = !config_.screenshotPath.empty() && !screenshotDone_ &&
                           frames_ >= std::max(1, config_.screenshotFrame);
    // One read serves both kinds of screenshot and captureNext_, and it has to come before Swap.
    if (captureNext_ || f12_ || shotFrame) {
        capture_ = CapturedFrame::ReadBackBuffer(drawW_, drawH_);
        captureNext_ = false;
    }
    if (f12_) {
        f12_ = false;
        SaveF12Screenshot();
    }
    if (shotFrame) {
        std::string why;
        if (capture_.SavePng(config_.screenshotPath, why)) {
            engine::Debug::Log("screenshot of frame {} saved to {}", frames_,
                               config_.screenshotPath);
        } else {
            error_ = why;
            engine::Debug::LogError("screenshot failed: {}", why);
        }
        // Set on failure too, so the run ends instead of trying again on the next frame.
        screenshotDone_ = true;
        engine.RequestQuit();
    }
    window_->Swap();
}

void DesktopBackend::SaveF12Screenshot() {
    if (config_.screenshotDir.empty()) return;
    namespace fs = std::filesystem;
    // Private, like the game's other folders; one that exists keeps its mode.
    if (engine::AtomicFile::Result made =
            engine::AtomicFile::EnsureDirectory(config_.screenshotDir);
        !made) {
        engine::Debug::LogError("screenshot failed: {}", made.error);
        return;
    }
    std::error_code ec;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path path = fs::path(config_.screenshotDir) / (std::string("carrun-") + stamp + ".png");
    // A second picture within the same second gets "-2" before the extension, a third "-3".
    // Passing ec makes a failed check count as not existing instead of throwing.
    for (int n = 2; fs::exists(path, ec) && n < 100; ++n)
        path = fs::path(config_.screenshotDir) /
               (std::string("carrun-") + stamp + "-" + std::to_string(n) + ".png");
    std::string why;
    if (capture_.SavePng(path.string(), why))
        engine::Debug::Log("screenshot saved to {}", path.string());
    else
        engine::Debug::LogError("screenshot failed: {}", why);
}

}  // namespace platform
