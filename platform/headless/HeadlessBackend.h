#pragma once
#include "engine/runtime/Backend.h"

namespace platform {

/// The backend of runs without a window: no drawing, no devices. Frames are
/// stepped at a fixed frame time so a run with a given seed is reproducible
/// to the last digit.
class HeadlessBackend : public engine::Backend {
public:
    explicit HeadlessBackend(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}
    double frameTime() const { return frameTime_; }
    /// Runs one frame of the fixed frame time.
    void Step(engine::Engine& engine);
    /// Runs frames until `frames` have run or the engine asks to quit.
    int RunFrames(engine::Engine& engine, int frames);

private:
    double frameTime_;
};

}  // namespace platform
