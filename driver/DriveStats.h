#pragma once
#include <array>
#include <string>
#include <vector>

#include "driver/RoadView.h"

/// For whoever tunes the driver: with CARRUN_DRIVER_STATS set, it tallies
/// over a run where the time goes (how long the police car is near, blocking
/// or chasing, the time in each lane, below the near-pass speed, braking and
/// boosting) and where the near passes come from (the lane of each car
/// passed), and writes it as one line to standard error when the run ends.
/// Off, it costs one test a step.
class DriveStats {
public:
    /// On when CARRUN_DRIVER_STATS is set.
    DriveStats();
    explicit DriveStats(bool on) : on_(on) {}
    DriveStats(const DriveStats&) = delete;
    DriveStats& operator=(const DriveStats&) = delete;
    /// Writes the tally if the run ended without Write being called.
    ~DriveStats();

    bool on() const { return on_; }

    /// What the driver held at a step.
    struct Held {
        bool policeNear = false, braking = false, boosting = false;
    };
    /// One step of dt seconds: the look, what the driver held, and the
    /// run's near passes so far.
    void Note(float dt, const RoadView& view, const Held& held, int nearPasses);

    struct Tally {
        float seconds = 0;
        // Seconds the police car was near (as the driver judges it), and
        // within kPoliceAround metres blocking or chasing, or farther or absent.
        float policeNear = 0, blocking = 0, chasing = 0, away = 0;
        std::array<float, 4> lane{};  // seconds in each lane
        float belowPassSpeed = 0, braking = 0, boosting = 0;
        float kmhSeconds = 0;  // the speedometer's km/h summed over the seconds
        // Near passes by the lane of the car passed; unplaced when no car
        // was seen leaving the zone.
        std::array<int, 4> passes{};
        int unplaced = 0;
    };
    const Tally& tally() const { return tally_; }
    /// The tally as "key=value" pairs, time as shares of the run.
    std::string Line() const;
    /// Writes the line once.
    void Write();

    /// How far away the police car counts as around, metres.
    static constexpr float kPoliceAround = 80;

private:
    // The car the zone just let go of: the one nearest its ends, across the
    // road within its reach; -1 when none is.
    static int Passed(const RoadView& view, const std::vector<char>& taken);
    static int LaneOf(const RoadView& view, float x);

    Tally tally_;
    std::vector<char> taken_;
    int passesSeen_ = 0;
    bool on_ = false;
    bool written_ = false;
};
