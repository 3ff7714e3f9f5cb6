#pragma once

/// What the traffic's and the police car's probes see.
struct ProbeLayers {
    /// Layers 2 (the police car), 10 (the player's car) and 13 (traffic).
    static constexpr int mask = 9220;
};
