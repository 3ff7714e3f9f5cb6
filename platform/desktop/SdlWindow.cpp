#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

std::string SdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown error";
}

// Whether one of the process's threads is Mesa's GL thread (named "...gl0").
bool MesaGlThreadRuns() {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.size() >= 3 && name.compare(name.size() - 3, 3, "gl0") == 0) return true;
    }
    return false;
}

// An environment variable the user has not set, set for as long as this
// lives: programs the game starts later (a browser) do not inherit it.
class EnvDefault {
public:
    EnvDefault(const char* name, const char* value) : name_(name), ours_(!std::getenv(name)) {
        if (ours_) setenv(name, value, 1);
    }
    ~EnvDefault() {
        if (ours_) unsetenv(name_);
    }
    EnvDefault(const EnvDefault&) = delete;
    EnvDefault& operator=(const EnvDefault&) = delete;

private:
    const char* name_;
    bool ours_;
};

}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const DesktopConfig& config, std::string& error) {
    Close();
    // SDL reads these from the environment when the video starts; a value the
    // user set already wins.
    if (!config.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    // Mesa's GL threading: the game's thread only queues the GL calls and a
    // thread of the driver's does the vertex and triangle work, which on a
    // software rasteriser is most of a frame. Mesa reads it while the window
    // and its context are made; "false" from the user turns it off, and other
    // drivers ignore it.
    EnvDefault glThread("mesa_glthread", "true");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display could be opened: " + SdlError();
        return false;
    }
    videoInit_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view drv = driver ? driver : "";
    // Without X11 or Wayland SDL falls back to drivers that draw into memory;
    // the player would see nothing, so that counts as having no display.
    if (!config.allowOffscreen && (drv == "offscreen" || drv == "dummy")) {
        error = "no display could be opened (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
        Close();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    WindowPlace wanted;
    wanted.display = config.display;
    wanted.positioned = config.positioned;
    wanted.x = config.x;
    wanted.y = config.y;
    wanted.width = config.width > 0 ? config.width : 1280;
    wanted.height = config.height > 0 ? config.height : 720;
    wanted.fullscreen = config.fullscreen;
    WindowPlace place = FitToDisplays(wanted, Displays());
    windowed_ = place;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = place.positioned ? place.x
                             : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    int y = place.positioned ? place.y
                             : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    window_ = SDL_CreateWindow(config.title.c_str(), x, y, place.width, place.height, flags);
    if (!window_) {
        error = "no window could be opened: " + SdlError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = "no OpenGL 3.3 core context: " + SdlError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        Close();
        return false;
    }
    id_ = SDL_GetWindowID(window_);
    vsync_ = false;
    if (config.vsync) {
        // Adaptive sync first (a late frame tears instead of halving the rate).
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glThreaded_ = MesaGlThreadRuns();
    description_ = std::string(drv) + ", " + (renderer ? renderer : "unknown GL renderer") +
                   (glThreaded_ ? ", GL on a driver thread" : "");
    return true;
}

void SdlWindow::Close() {
    if (window_) windowed_ = Place();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    id_ = 0;
    glThreaded_ = false;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

void SdlWindow::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) WindowSize(w, h);
}

void SdlWindow::WindowSize(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    if (!fullscreen()) {
        windowed_ = Place();
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // A window that opened fullscreen has no windowed size of SDL's own to go
    // back to: it gets the remembered one.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    if (windowed_.positioned) SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

WindowPlace SdlWindow::Place() const {
    if (!window_) return windowed_;
    WindowPlace p = windowed_;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0) p.display = display;
    p.fullscreen = fullscreen();
    if (p.fullscreen) return p;
    p.positioned = true;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

std::vector<DisplayArea> SdlWindow::Displays() {
    std::vector<DisplayArea> out;
    int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

bool SdlWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace platform
