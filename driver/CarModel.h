#pragma once

/// The player's car as the driver's plan moves it, a few seconds ahead of
/// the real one: it steers for a line across the road as the steering
/// buttons move the car, and works the pedals the way the driver does for
/// whatever is ahead in its path (brake when it must, to be down to that
/// car's speed on reaching it; throttle otherwise).
class CarModel {
public:
    /// A touch at no more than this closing speed ends nothing (only a scrape).
    static constexpr float kHarmlessClosing = 0.8f;
    /// Sideways speed at full steer as a share of the car's speed.
    static constexpr float kSidewaysShare = 0.45f;

    float x = 0, z = 0;    // centre
    float hw = 1, hl = 2;  // half width, half length
    float speed = 0;       // as the car counts it, m/s
    float progress = 1;    // metres along the road per metre of speed, driving straight
    float acc = 2.5f, brake = 15, lowest = 7.78f, top = 30;
    float targetX = 0;  // the line it steers for
    // A second leg: after backIn seconds it steers for backX instead (none while backIn < 0).
    float backX = 0, backIn = -1;
    // Room a plan keeps around the car, across and along the road: a touch
    // within it that would be a hard knock counts as a crash, wherever it is.
    float roomX = 0, roomZ = 0;
    float keepGap = 0;  // metres it hangs back from what is ahead, on top of the touch
    float vx = 0;       // sideways speed
    bool braking = false;

    float vz() const { return speed * progress; }
    float front() const { return z + hl; }
    float back() const { return z - hl; }

    /// Braking needed, m/s per second, to be down to the speed of what is
    /// gap metres ahead, closing at closing m/s, before touching it; guard
    /// is the distance lost before the pedal answers.
    static float BrakeNeed(float gap, float closing, float guard);
    /// The pedals for what is ahead: braking_ set or released as the driver
    /// does it; tailing when it is close at its speed (foot off).
    void Pedals(bool found, float gap, float closing, float guard, bool leaving);
    bool tailing() const { return tailing_; }
    /// Braking along the road, m/s per second, at full brake.
    float BrakeAlong() const;

    /// One step of dt seconds: steer towards targetX and work the pedals
    /// for what is ahead (found false: nothing in its path).
    void Step(float dt, bool found, float gap, float closing);

    /// Whether a car over [x0, x1] and [z0, z1] reaches into the zone at the
    /// nose where a hard knock ends the run.
    bool InFrontZone(float x0, float x1, float z0, float z1) const;

private:
    bool tailing_ = false;
};
