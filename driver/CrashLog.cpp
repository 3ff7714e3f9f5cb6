/*
 * Records the driver's looks step by step and prints them to standard error on a crash. Note
 * copies every look into last_, and every tenth one into the ring kept_ as well. Crashed changes
 * nothing: it prints the recent ring entries, then last_, then whichever cars in last_ were at the
 * nose.
 */
#include "driver/CrashLog.h"

#include <cmath>
#include <cstdlib>

#include "traffic/RoadSetting.h"

CrashLog::CrashLog() {
    const char* v = std::getenv("CARRUN_DRIVER_LOG");
    // Unset, empty or starting with 0 means off; only the first character counts, so 01 is off
    // too.
    on_ = v && *v && *v != '0';
}

void CrashLog::Note(double time, const RoadView& view, const Controls& held) {
    if (!on_) return;
    last_.time = time;
    last_.me = view.me;
    last_.cars = view.cars;
    last_.held = held;
    // The count goes up before the slot is picked: steps 0, 10 and 20 fill slots 0, 1 and 2, and
    // step 80 overwrites slot 0.
    if (step_++ % kEvery == 0) kept_[(step_ / kEvery) % kKept] = last_;
}

namespace {
// Index of the nearest of the four lanes, however far off the road x is; a tie keeps the lower
// index, and -1 means there is no road to ask.
int LaneOf(float x) {
    if (!RoadSetting::Instance) return -1;
    const auto& lanes = RoadSetting::Instance->roadWay;
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(lanes[i] - x) < std::fabs(lanes[best] - x)) best = i;
    return best;
}
}  // namespace

void CrashLog::Crashed(double time) const {
    if (!on_) return;
    std::fprintf(stderr, "driver: crash at %.2f s\n", time);
    auto write = [](const char* what, const Snapshot& s) {
        if (s.time < 0) return;
        const RoadView::Me& me = s.me;
        std::fprintf(stderr,
                     "  %s %.2f s: me x %.2f (lane %d) vz %.1f vx %.1f speed %.1f fuel %.1f"
                     " | target %.2f%s%s%s%s\n",
                     what, s.time, me.x, LaneOf(me.x), me.vz, me.vx, me.speed, me.fuel,
                     s.held.targetX, s.held.braking ? " BRAKE" : "",
                     s.held.boosting ? " BOOST" : "", s.held.steerLeft ? " LEFT" : "",
                     s.held.steerRight ? " RIGHT" : "");
        for (const RoadView::Car& c : s.cars) {
            // Positive ahead, negative behind, 0 when alongside: with the player over 10 to 14, a
            // car over 20 to 24 gives 6 and one over 2 to 6 gives -4.
            const float gap = c.zBack > me.zFront ? c.zBack - me.zFront
                                                  : (c.zFront < me.zBack ? c.zFront - me.zBack : 0);
            if (gap < -25 || gap > 60) continue;
            std::fprintf(stderr,
                         "      %s x %.2f (lane %d) w %.2f gap %.1f vz %.1f moved %.1f az %.1f"
                         " drift %.2f heading %.2f\n",
                         c.police ? "POLICE" : "car   ", c.x, LaneOf(c.x), 2 * c.halfWidth, gap,
                         c.vz, c.police ? c.vz : c.moved, c.az, c.driftX, c.headingX);
        }
    };
    // Oldest first, then the last look before the crash.
    const int newest = (step_ / kEvery) % kKept;
    for (int i = 1; i <= kKept; ++i) {
        const Snapshot& s = kept_[(newest + i) % kKept];
        if (s.time >= 0 && time - s.time < 2.5) write("seen", s);
    }
    write("last", last_);
    // What it ran into: a car across the front of the car, right at its nose.
    const RoadView::Me& me = last_.me;
    for (const RoadView::Car& c : last_.cars) {
        const float front = me.halfWidth * 0.9f;
        if (c.x + c.halfWidth < me.x - front || c.x - c.halfWidth > me.x + front) continue;
        // With the nose at 100, a car over 102 to 106 counts and one over 95 to 99 does not. The
        // loop goes on after a match, so several cars can be named.
        if (c.zBack > me.zFront + 3 || c.zFront < me.zFront - 0.5f) continue;
        std::fprintf(
            stderr,
            "driver: hit %s in lane %d (x %.2f, %.2f across) at %.1f m/s, me lane %d x %.2f"
            " at %.1f m/s (speed %.1f)%s%s\n",
            c.police ? "the police car" : (c.vz < 0 ? "an oncoming car" : "a car"), LaneOf(c.x),
            c.x, c.x - me.x, c.vz, LaneOf(me.x), me.x, me.vz, me.speed,
            last_.held.braking ? ", braking" : "", std::fabs(me.vx) > 0.5f ? ", steering" : "");
    }
}
