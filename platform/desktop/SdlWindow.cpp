#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

namespace platform {

namespace {

std::string SdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown error";
}

}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const DesktopConfig& config, std::string& error) {
    Close();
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

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width > 0 ? config.width : 1280,
                               config.height > 0 ? config.height : 720, flags);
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
    description_ = std::string(drv) + ", " + (renderer ? renderer : "unknown GL renderer");
    return true;
}

void SdlWindow::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    id_ = 0;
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
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace platform
