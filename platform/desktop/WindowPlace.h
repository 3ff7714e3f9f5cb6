#pragma once
#include <vector>

namespace platform {

/// Where the window is: its display, its position and size in screen points
/// while windowed, and whether it fills its display.
struct WindowPlace {
    int display = 0;
    /// False: centred on its display.
    bool positioned = false;
    int x = 0, y = 0;
    int width = 1280, height = 720;
    bool fullscreen = false;
};

/// A display's usable area (without panels and docks), in screen points.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The smallest window the game's screens are laid out for.
constexpr int kMinWindowWidth = 480;
constexpr int kMinWindowHeight = 270;

/// The wanted place moved onto a display that exists: a display that is gone
/// becomes the first one (the window then centred), the size shrinks to fit
/// the display (and never below the smallest window), and a position keeps
/// the whole window on the display. With no display known it is kept as wanted.
WindowPlace FitToDisplays(WindowPlace wanted, const std::vector<DisplayArea>& displays);

}  // namespace platform
