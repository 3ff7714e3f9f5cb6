#pragma once
#include <string>

#include "engine/math/Vec2.h"

struct SDL_Window;

namespace desktoptest {

/// Real pointer and key events for the window tests: the X server's test
/// extension moves the pointer, presses its buttons and keys as a person at
/// the desk would, and SDL reads them like any other input.
class RealInput {
public:
    /// Talks to the test's display about window; false (with why) when the
    /// display or its test extension is not there.
    bool Attach(SDL_Window* window, std::string& why);
    ~RealInput();

    /// Moves the pointer to a screen point of the window (pixels, origin
    /// bottom-left, y up, as the game's UI counts them).
    void MoveTo(engine::Vec2 screen);
    void Button(bool down);
    /// A key by its X name ("Left", "F11", "a").
    void Key(const std::string& name, bool down);

private:
    void Flush();
    void* display_ = nullptr;
    unsigned long xwindow_ = 0;
    SDL_Window* window_ = nullptr;
};

}  // namespace desktoptest
