#pragma once
#include <array>
#include <cstdio>
#include <vector>

#include "driver/RoadView.h"

/// For whoever tunes the driver: with CARRUN_DRIVER_LOG set, it keeps the
/// last seconds of what the driver saw and did, and when a run ends in a
/// crash writes them to standard error: its own car, every car near it (lane,
/// distance, speed) and the controls it held. Off, it costs one test a step.
class CrashLog {
public:
    CrashLog();
    bool on() const { return on_; }
    struct Controls {
        float targetX = 0;
        bool braking = false, boosting = false, steerLeft = false, steerRight = false;
    };
    /// One step's look and controls.
    void Note(double time, const RoadView& view, const Controls& held);
    /// The run just ended in a crash: write what led to it.
    void Crashed(double time) const;

private:
    struct Snapshot {
        double time = -1;
        RoadView::Me me;
        std::vector<RoadView::Car> cars;
        Controls held;
    };
    // Looks kept, one every kEvery steps.
    static constexpr int kKept = 8;
    static constexpr int kEvery = 10;
    std::array<Snapshot, kKept> kept_{};
    Snapshot last_;
    int step_ = 0;
    bool on_ = false;
};
