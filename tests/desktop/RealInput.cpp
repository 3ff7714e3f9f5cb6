/*
 * Sends pointer and key events to the X server over a connection of its own, apart from SDL's.
 * Attach has to succeed first, because it sets the window and connection the other calls use. Each
 * event call ends in a round trip to the server, but the game sees the input only when it next
 * pumps SDL's events.
 */
#include "RealInput.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace desktoptest {

namespace {
Display* Dpy(void* d) {
    return static_cast<Display*>(d);
}
}  // namespace

bool RealInput::Attach(SDL_Window* window, std::string& why) {
    window_ = window;
    SDL_SysWMinfo info;
    // SDL reads this version to learn the struct's layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        why = "the window is not an X11 window";
        return false;
    }
    xwindow_ = info.info.x11.window;
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        why = "cannot open the X display";
        return false;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(Dpy(display_), &event, &error, &major, &minor)) {
        why = "the X server has no XTEST extension";
        return false;
    }
    // Keys go where the keyboard focus is: on the game's window.
    XRaiseWindow(Dpy(display_), xwindow_);
    XSetInputFocus(Dpy(display_), xwindow_, RevertToPointerRoot, CurrentTime);
    Flush();
    return true;
}

RealInput::~RealInput() {
    if (display_) XCloseDisplay(Dpy(display_));
}

void RealInput::Flush() {
    XSync(Dpy(display_), False);
}

void RealInput::MoveTo(engine::Vec2 screen) {
    int ww, wh, dw, dh;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // Scales drawable pixels to window units and flips y. With a 1280x720 drawable in a 640x360
    // window, (640, 180) becomes (320, 270).
    const int wx = static_cast<int>(screen.x * static_cast<float>(ww) / static_cast<float>(dw));
    const int wy = static_cast<int>((static_cast<float>(dh) - screen.y) * static_cast<float>(wh) /
                                    static_cast<float>(dh));
    int rx = 0, ry = 0;
    ::Window child;
    XTranslateCoordinates(Dpy(display_), xwindow_, DefaultRootWindow(Dpy(display_)), wx, wy, &rx,
                          &ry, &child);
    XTestFakeMotionEvent(Dpy(display_), -1, rx, ry, CurrentTime);
    Flush();
}

void RealInput::Button(bool down) {
    XTestFakeButtonEvent(Dpy(display_), 1, down ? True : False, CurrentTime);
    Flush();
}

void RealInput::Key(const std::string& name, bool down) {
    KeySym sym = XStringToKeysym(name.c_str());
    KeyCode code = XKeysymToKeycode(Dpy(display_), sym);
    // A symbol that no key produces has code 0, and no event is sent.
    if (code == 0) return;
    XTestFakeKeyEvent(Dpy(display_), code, down ? True : False, CurrentTime);
    Flush();
}

}  // namespace desktoptest
