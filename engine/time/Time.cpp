/*
 * Advances the clocks by frame, then deals out fixed steps from the saved-up scaled time.
 * BeginFrame runs first, then NextFixedStep until it returns false.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

TimeState* TimeState::current_ = nullptr;

void TimeState::BeginFrame(double realDt) {
    realDt = std::max(0.0, realDt);
    realtime += realDt;
    // By default a 2 s stall counts as 1/3 s here, while realtime gains it all.
    unscaledDeltaTime = std::min(realDt, maximumDeltaTime);
    unscaledTime += unscaledDeltaTime;
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    accumulator_ += deltaTime;
    ++frameCount;
}

bool TimeState::NextFixedStep() {
    // A tiny tolerance keeps 0.02 s steps from slipping a frame through rounding.
    if (fixedDeltaTime <= 0 || accumulator_ + 1e-9 < fixedDeltaTime) {
        inFixedStep_ = false;
        return false;
    }
    // The remainder carries over: 0.05 s gives two 0.02 s steps and leaves 0.01.
    accumulator_ -= fixedDeltaTime;
    fixedTime += fixedDeltaTime;
    ++fixedStepCount;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
