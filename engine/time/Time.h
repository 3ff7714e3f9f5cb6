#pragma once
#include <cstdint>

namespace engine {

/// The engine's clocks. Game time is scaled by timeScale (0 freezes fixed
/// steps and game-time waits); unscaled and real time always run.
class TimeState {
public:
    static TimeState* Current() { return current_; }
    static void SetCurrent(TimeState* t) { current_ = t; }

    /// Starts a frame that took realDt seconds of real time.
    void BeginFrame(double realDt);
    /// True while another fixed step is due this frame; advances the fixed clock.
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    float timeScale = 1.0f;

    double deltaTime = 0;          // scaled, of the current frame
    double unscaledDeltaTime = 0;  // of the current frame
    double time = 0;               // scaled time at the start of this frame
    double fixedTime = 0;          // scaled time of the last fixed step
    double unscaledTime = 0;
    double realtime = 0;  // real seconds since start
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep_ = false;

private:
    static TimeState* current_;
    double accumulator_ = 0;
};

/// Static view of the current clocks, as game code reads them. Inside
/// FixedUpdate, deltaTime is the fixed step and time the fixed clock.
class Time {
public:
    static float deltaTime() {
        auto* t = TimeState::Current();
        return static_cast<float>(t->inFixedStep_ ? t->fixedDeltaTime : t->deltaTime);
    }
    static float unscaledDeltaTime() {
        return static_cast<float>(TimeState::Current()->unscaledDeltaTime);
    }
    static float fixedDeltaTime() {
        return static_cast<float>(TimeState::Current()->fixedDeltaTime);
    }
    static void SetFixedDeltaTime(float dt) { TimeState::Current()->fixedDeltaTime = dt; }
    static double time() {
        auto* t = TimeState::Current();
        return t->inFixedStep_ ? t->fixedTime : t->time;
    }
    static double unscaledTime() { return TimeState::Current()->unscaledTime; }
    static double realtimeSinceStartup() { return TimeState::Current()->realtime; }
    static float timeScale() { return TimeState::Current()->timeScale; }
    static void SetTimeScale(float s) { TimeState::Current()->timeScale = s < 0 ? 0 : s; }
    static std::int64_t frameCount() { return TimeState::Current()->frameCount; }
    static std::int64_t fixedStepCount() { return TimeState::Current()->fixedStepCount; }
    static bool inFixedTimeStep() { return TimeState::Current()->inFixedStep_; }
};

}  // namespace engine
