#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Backend.h"
#include "platform/desktop/CapturedFrame.h"
#include "platform/desktop/DesktopConfig.h"
#include "platform/desktop/WindowPlace.h"

namespace platform {

class DesktopInput;
class GlRenderer;
class GlUiRenderer;
class OpenAlMixer;
class SdlWindow;

/// The game on a desktop: an SDL2 window with an OpenGL 3.3 renderer, mouse,
/// touch, keyboard and game-controller input, and OpenAL sound.
///
/// Use:
///   platform::DesktopBackend desktop;
///   std::string why;
///   if (!desktop.Open(config, why)) { print why; exit 3; }
///   engine.input().SetKeyRouter(&router);      // keys -> on-screen controls
///   engine.StartScene(first);
///   bool ok = desktop.Run(engine, [&] { return keepRunning; });
///
/// Keys the window keeps for itself: F11 and Alt+Enter switch desktop
/// fullscreen, F12 saves a screenshot into config.screenshotDir. Closing the
/// window calls the quit handler (by default the engine's Quit, which tells
/// the game and ends the loop). Losing the keyboard focus lifts every held
/// key and finger and pushes an application-pause notification (a resume one
/// when the focus comes back).
///
/// The backend must be destroyed (or Close()d) before the engine it ran.
class DesktopBackend : public engine::Backend {
public:
    DesktopBackend();
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    /// Opens the window, the renderers and the sound output. False, with a
    /// one-line reason, when no display (or no OpenGL 3.3) is available.
    bool Open(const DesktopConfig& config, std::string& error);
    /// Detaches from the engine and closes the window and the sound.
    void Close();
    bool isOpen() const;

    /// Runs frames until the engine quits, keepGoing (asked before each frame)
    /// says no, or the screenshot frame is saved. False when the screenshot
    /// could not be written (error() says why).
    bool Run(engine::Engine& engine, const std::function<bool()>& keepGoing = {});
    /// Runs one frame that advances the game by dt seconds (tests, benchmarks).
    void RunFrame(engine::Engine& engine, double dt);

    /// Where the window is (while fullscreen, the windowed place it goes back
    /// to); once closed, where it was last.
    WindowPlace windowPlace() const;

    /// Replaces what closing the window does; nullptr restores the engine's Quit.
    void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    /// Reads back the next frame before it is shown; capture() holds it afterwards.
    void CaptureNextFrame() { captureNext_ = true; }
    const CapturedFrame& capture() const { return capture_; }
    /// Frames presented since Open.
    long framesPresented() const { return frames_; }
    const std::string& error() const { return error_; }

    /// GL runs on a thread of the driver's, the game's thread only queuing the calls.
    bool glThreaded() const;
    GlRenderer& sceneRenderer();
    OpenAlMixer& mixer();

    void PollEvents(engine::Engine& engine) override;
    void Render(engine::Engine& engine) override;
    void RenderGui(engine::Engine& engine) override;
    void Present(engine::Engine& engine) override;

private:
    void Attach(engine::Engine& engine);
    void Detach();
    void SaveF12Screenshot();
    void UpdateGeometry();

    DesktopConfig config_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<GlRenderer> scene_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::unique_ptr<OpenAlMixer> mixer_;
    engine::Engine* attached_ = nullptr;
    std::function<void()> quitHandler_;
    bool captureNext_ = false;
    bool f12_ = false;
    bool screenshotDone_ = false;
    bool paused_ = false;
    CapturedFrame capture_;
    long frames_ = 0;
    int drawW_ = 1, drawH_ = 1;
    std::string error_;
};

}  // namespace platform
