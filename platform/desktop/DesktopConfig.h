#pragma once
#include <string>

namespace platform {

/// How the desktop backend opens its window and runs.
struct DesktopConfig {
    std::string title = "carrun";
    /// The desktop's name for the program (X11 class, Wayland app id), so the
    /// shell matches the window to its launcher; empty leaves SDL's default.
    std::string appId;
    /// Window size in screen points (the drawable may be larger on high-DPI screens).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// The display to open on, and with positioned the window's top-left
    /// corner in screen points (else it is centred on the display). A display
    /// that is gone, or a place off it, is brought back onto one that exists.
    int display = 0;
    bool positioned = false;
    int x = 0, y = 0;
    /// Waits for the display's refresh; where that is not available, frames
    /// are paced to maxFramesPerSecond instead.
    bool vsync = true;
    int maxFramesPerSecond = 60;
    /// Folder F12 screenshots go to (created when needed); empty disables F12.
    std::string screenshotDir;
    /// With a path, frame screenshotFrame (counted from 1) is saved there as
    /// a PNG and the run ends. Such runs step every frame by 1/60 s, so frame
    /// N shows the same moment of the game on every machine.
    std::string screenshotPath;
    int screenshotFrame = 1;
    /// Seconds each frame advances the game; 0 uses the real time between frames.
    double fixedFrameTime = 0;
    /// Opens an OpenAL output; without one (or without a device) the game runs silent.
    bool sound = true;
    /// Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    /// The mouse's x position across the window may tilt the accelerometer
    /// (for the tilt control type) once it moves, where the game's setting
    /// asks for it (InputState::pointerTilt); false rules it out.
    bool mouseTilt = true;
    /// Lets SDL's off-screen and dummy video drivers count as a display. Off by
    /// default so a machine without a display reports it instead of running blind.
    bool allowOffscreen = false;
};

}  // namespace platform
