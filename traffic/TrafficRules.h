#pragma once

// The numbers the traffic drives by, in one place for the traffic itself and
// for anything that foresees it (the built-in driver runs them forward).
struct TrafficRules {
    // A car looks this far along the road, this often (seconds), and changes
    // its speed at this rate (m/s per second) while its looks or its zones
    // tell it to.
    static constexpr float lookLength = 10.0f;
    static constexpr float lookInterval = 0.2f;
    static constexpr float speedRate = 4.0f;
    // Sideways drift of a lane change (m/s), and how close to the target lane
    // counts as arrived.
    static constexpr float drift = 0.25f;
    static constexpr float arrived = 0.2f;
    // The police car: its lead over the player at which chasing turns into
    // blocking, its sideways speed while chasing, the share of its forward
    // speed it uses sideways while blocking, and how close to its target x
    // it stops sliding.
    static constexpr float policeLead = 10.0f;
    static constexpr float policeChaseSideways = 5.0f;
    static constexpr float policeBlockShare = 0.04f;
    static constexpr float policeOnTarget = 0.2f;
};
