#pragma once
#include <memory>
#include <vector>

#include "driver/CarModel.h"
#include "driver/CrashLog.h"
#include "driver/DriveStats.h"
#include "driver/DriverControls.h"
#include "driver/RoadView.h"
#include "driver/TrafficForecast.h"
#include "engine/core/Component.h"

/// The built-in driver. Each step it looks at the road (RoadView: every
/// car's lane, distance and speed) and plans a few seconds ahead: how long
/// each lane stays open at its speed, whether the way across to a better
/// lane is clear in time, when to brake so as to reach the speed of what is
/// ahead before touching it, and when the road is open enough to boost. It
/// only works the controls a player works: pedals, steering buttons, boost.
class Autopilot : public engine::Component {
public:
    explicit Autopilot(std::unique_ptr<DriverControls> controls);

    /// How far ahead the driver plans, in seconds.
    float horizon = 6;
    /// A lane must offer this many more seconds before the driver heads for it.
    float switchMargin = 0.6f;
    /// On the two-way road, seconds a lane is worth at least when what is
    /// ahead in it can be followed (met at its speed with a touch that ends nothing).
    float followWorth = 5;

    void FixedUpdate() override;

    /// Where across the road the driver is heading for (world x), from the last plan.
    float targetX() const { return targetX_; }
    /// On the two-way road, whether the police car is near enough for the
    /// car to keep to the lane by the wall: blocking just ahead, or chasing
    /// beside, just ahead or soon to catch up from behind.
    static bool PoliceNear(const RoadView::Me& me, const RoadView::Car& police);
    /// Whether car i of the forecast keeps, from step from to the end of
    /// the run (or until it leaves the road), a speed the car can follow
    /// at its lowest speed without a touch that ends the run.
    static bool StaysFollowable(const TrafficForecast& f, int i, int from);
    /// True while it is driving (a run with a car to drive).
    bool driving() const { return driving_; }

private:
    struct Ahead {
        float time;      // seconds until the nose reaches it (horizon: nothing)
        float distance;  // metres from the nose to its tail
        float closing;   // how much faster we go than it, m/s
        bool found;
    };
    // A car in front of the nose as the plan sees it: when the nose reaches
    // it and where it is across the road by then.
    struct Obstacle {
        Ahead ahead;
        float lo, hi;
        float passTime;  // seconds from reaching it until it is behind the nose's tail
        bool police;
        bool deadly;  // too slow to follow at the car's lowest speed, or oncoming
        // Met at a speed the car can follow, but slowing later in the
        // forecast to where it cannot.
        bool slowsDown = false;
    };
    // One step of driving, in its phases: see what is ahead, choose the
    // line across the road, steer onto it, work the pedals, boost.
    void Drive(float dt);
    void SeeObstacles();
    void ChooseLine();
    float Steer();
    void Pedals(float dt, float error);
    void Boost(float error);
    /// What the line choice weighs: how much a place across the road is
    /// worth, where the car is t seconds into a move to x, whether the way
    /// to x is clear in time, and how long the move takes.
    float Worth(float x) const;
    float Along(float x, float t) const;
    bool Reachable(float x) const;
    float MoveTime(float toX) const;
    /// The first car the nose reaches within the band of the road between
    /// x0 and x1; the police car only when withPolice.
    Ahead FirstIn(float x0, float x1, bool withPolice) const;
    /// Seconds the band between x0 and x1 stays open ahead: up to the first
    /// car that ends the run on meeting it, or the police car; a car that can
    /// be followed at its own speed, and keeps a speed it can be followed
    /// at, counts, on the two-way road, no sooner than followWorth.
    float OpenIn(float x0, float x1) const;
    /// The car as the forecast drives it, from this step's look.
    CarModel ModelOfMe() const;
    /// The obstacle a car on the car's side makes, from the forecast: when
    /// the nose meets it, where it is across the road and how fast then.
    /// False when the forecast does not know the car or it is not met in
    /// time; seen is the car's place in the look.
    bool Foreseen(const RoadView::Car& c, int seen, Obstacle& o) const;
    void HangBack();
    /// Where along the road me gets in steps forecast steps with nothing in its way.
    float FreeZ(CarModel me, int steps) const;
    /// Looks for a line that gets further than beat metres along the road
    /// with room kept; takes it and returns true when one does.
    bool SeekLine(const CarModel& me, int steps, float beat);
    /// Seconds until a car still to come onto the near oncoming lane can meet the car.
    float UnseenIn() const;

    RoadView view_;
    TrafficForecast forecast_;
    // Seconds since the traffic was last run on.
    float forecastAge_ = 1;
    // Seconds between forecasts, shorter when the road ahead closes.
    float forecastEvery_ = 0.1f;
    // Metres of room kept to the car ahead on top of what the pedals keep.
    float keepGap_ = 0;
    // Seconds the line the forecast picked is still held.
    float lineHeld_ = 0;
    // The second leg of the line held: after backIn_ seconds (none below 0), head for backX_.
    float backX_ = 0, backIn_ = -1;
    CrashLog log_;
    DriveStats stats_;
    std::unique_ptr<DriverControls> controls_;
    std::vector<Obstacle> obstacles_;
    // This step's measures for the line choice: the band the car needs
    // across the road (half of it), the lane spacing, and its sideways
    // speed at full steer.
    struct Plan {
        float half = 1, laneGap = 1, sideways = 1;
    } plan_;
    bool steerLeft_ = false, steerRight_ = false;
    float targetX_ = 0;
    bool driving_ = false;
    bool boosting_ = false;
    bool braking_ = false;
    bool chained_ = false;
    // Two-way road: seconds until a car that comes onto the oncoming lanes
    // now, out of sight, can meet the car; and the x below which a band of
    // road reaches into the oncoming lanes.
    float unseenIn_ = 0;
    float oncomingEdge_ = 0;
    // The police car is near (PoliceNear).
    bool policeNear_ = false;
};
