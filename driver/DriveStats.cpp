/*
 * Adds up where a run's time goes and which lane its near passes came from, then prints the totals
 * once. Note adds dt to each tally that holds at that step and compares the run's pass count with
 * passesSeen_; Passed matches each new pass to a car just outside the scoring zone. Line turns
 * times into shares of the run, and Write prints them, called directly or by the destructor.
 */
#include "driver/DriveStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "session/GameMgr.h"
#include "traffic/TriggerScore.h"

DriveStats::DriveStats() {
    const char* v = std::getenv("CARRUN_DRIVER_STATS");
    on_ = v && *v && *v != '0';
}

DriveStats::~DriveStats() {
    Write();
}

int DriveStats::LaneOf(const RoadView& view, float x) {
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(view.lanes[i] - x) < std::fabs(view.lanes[best] - x)) best = i;
    return best;
}

int DriveStats::Passed(const RoadView& view, const std::vector<char>& taken) {
    const RoadView::Me& me = view.me;
    const float gap = std::fabs(view.lanes[1] - view.lanes[0]);
    const float mz = (me.zBack + me.zFront) / 2;
    const float back = mz - TriggerScore::kLength / 2, front = mz + TriggerScore::kLength / 2;
    int best = -1;
    float bestOut = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < view.cars.size(); ++i) {
        const RoadView::Car& c = view.cars[i];
        if (c.police || taken[i]) continue;
        // Across the road the zone reaches half its width in lanes, scaled by the spacing of lanes
        // 0 and 1; a car whose near side touches it is enough.
        if (std::fabs(c.x - me.x) > TriggerScore::kWidthInLanes / 2 * gap + c.halfWidth) continue;
        // How far it is out of the zone along the road, past either end.
        const float out = std::max(c.zBack - front, back - c.zFront);
        // Negative means the car still overlaps the zone. With the zone over 90 to 110, a car over
        // 112 to 116 is 2 out and one over 80 to 84 is 6 out, so the first wins.
        if (out < 0 || out >= bestOut) continue;
        bestOut = out;
        best = static_cast<int>(i);
    }
    return best;
}

void DriveStats::Note(float dt, const RoadView& view, const Held& held, int nearPasses) {
    if (!on_) return;
    Tally& t = tally_;
    const RoadView::Me& me = view.me;
    t.seconds += dt;
    if (held.policeNear) t.policeNear += dt;
    bool around = false;
    for (const RoadView::Car& c : view.cars) {
        if (!c.police) continue;
        const float lead = c.zBack - me.zFront;
        if (lead > kPoliceAround || c.zFront < me.zBack - kPoliceAround) continue;
        (c.chasing ? t.chasing : t.blocking) += dt;
        around = true;
    }
    if (!around) t.away += dt;
    t.lane[LaneOf(view, me.x)] += dt;
    const float kmh = me.speed * 3.6f;
    if (kmh < GameMgr::HighSpeed) t.belowPassSpeed += dt;
    if (held.braking) t.braking += dt;
    if (held.boosting) t.boosting += dt;
    t.kmhSeconds += kmh * dt;
    // Each new near pass goes to a car that just left the zone.
    if (nearPasses > passesSeen_) {
        // Cleared for each step with new passes, since the marks go by index in this look's cars.
        // When the count goes from 3 to 5, the second pass must find a different car or it counts
        // as unplaced.
        taken_.assign(view.cars.size(), 0);
        for (; passesSeen_ < nearPasses; ++passesSeen_) {
            const int i = Passed(view, taken_);
            if (i < 0) {
                ++t.unplaced;
                continue;
            }
            taken_[static_cast<std::size_t>(i)] = 1;
            ++t.passes[LaneOf(view, view.cars[static_cast<std::size_t>(i)].x)];
        }
    }
    // Also follows a count that has dropped, so passes counted after a restart are still noticed.
    passesSeen_ = nearPasses;
}

std::string DriveStats::Line() const {
    const Tally& t = tally_;
    // Avoids dividing by zero before any time is tallied.
    const float s = t.seconds > 0 ? t.seconds : 1;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "seconds=%.1f police_near=%.3f blocking=%.3f chasing=%.3f away=%.3f"
                  " lane0=%.3f lane1=%.3f lane2=%.3f lane3=%.3f below_pass_speed=%.3f"
                  " braking=%.3f boosting=%.3f kmh=%.1f passes_lane0=%d passes_lane1=%d"
                  " passes_lane2=%d passes_lane3=%d passes_unplaced=%d",
                  t.seconds, t.policeNear / s, t.blocking / s, t.chasing / s, t.away / s,
                  t.lane[0] / s, t.lane[1] / s, t.lane[2] / s, t.lane[3] / s, t.belowPassSpeed / s,
                  t.braking / s, t.boosting / s, t.kmhSeconds / s, t.passes[0], t.passes[1],
                  t.passes[2], t.passes[3], t.unplaced);
    return buf;
}

void DriveStats::Write() {
    // With no time tallied written_ stays false, so a later call can still print.
    if (!on_ || written_ || tally_.seconds <= 0) return;
    written_ = true;
    std::fprintf(stderr, "driver: stats %s\n", Line().c_str());
}
