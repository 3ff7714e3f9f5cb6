/*
 * Steps an engine by a constant frame time, installing itself as the backend before each frame and
 * stopping early on a quit request.
 */
#include "platform/headless/HeadlessBackend.h"

#include "engine/runtime/Engine.h"

namespace platform {

void HeadlessBackend::Step(engine::Engine& engine) {
    engine.SetBackend(this);
    engine.Frame(frameTime_);
}

int HeadlessBackend::RunFrames(engine::Engine& engine, int frames) {
    int run = 0;
    while (run < frames && !engine.quitRequested()) {
        Step(engine);
        ++run;
    }
    return run;
}

}  // namespace platform
