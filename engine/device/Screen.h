#pragma once

namespace engine {

/// The screen (or window drawable) the game is shown on, in pixels.
/// Backends set the size; headless runs keep the 1280 x 720 default.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    /// Seconds of inactivity before the device may dim; NeverSleep keeps it on.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int s) { sleepTimeout_ = s; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline int sleepTimeout_ = 0;
};

}  // namespace engine
