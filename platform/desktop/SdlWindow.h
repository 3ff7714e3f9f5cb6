#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/DesktopConfig.h"
#include "platform/desktop/WindowPlace.h"

struct SDL_Window;

namespace platform {

/// The game's window with its OpenGL 3.3 core context: resizable, sized in
/// pixels on high-DPI screens, switchable to desktop fullscreen. On Mesa the
/// context runs GL on a driver thread (mesa_glthread, unless the environment
/// says otherwise; the game's own choice is not left in the environment),
/// so the game's thread only queues the calls.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its context current; false with a one-line
    /// reason when there is no display or no OpenGL 3.3.
    bool Open(const DesktopConfig& config, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* handle() const { return window_; }
    std::uint32_t id() const { return id_; }
    /// The size in pixels the GL frame is drawn at.
    void DrawableSize(int& w, int& h) const;
    /// The size in window points, the unit of mouse positions.
    void WindowSize(int& w, int& h) const;

    void ToggleFullscreen();
    /// Where the window is now; while fullscreen, the place it goes back to.
    WindowPlace Place() const;
    /// The usable areas of the displays connected now.
    static std::vector<DisplayArea> Displays();
    bool fullscreen() const;
    /// The swap waits for the display's refresh.
    bool vsyncActive() const { return vsync_; }
    void Swap();
    /// GL runs on a thread of the driver's (Mesa's GL threading took).
    bool glThreaded() const { return glThreaded_; }
    /// Video driver and GL renderer, for the log.
    const std::string& description() const { return description_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t id_ = 0;
    bool vsync_ = false;
    bool videoInit_ = false;
    bool glThreaded_ = false;
    std::string description_;
    /// The windowed place, kept while the window fills its display.
    WindowPlace windowed_;
};

}  // namespace platform
