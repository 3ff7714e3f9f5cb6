#pragma once
#include <cstdint>

namespace engine {

/// The one seeded random generator of the game (xoshiro256**). A real range
/// includes both ends; an integer range includes the lower bound and excludes
/// the upper one. The same seed gives the same sequence on every machine.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static float Range(float min, float max);
    static int Range(int min, int max);
    /// Uniform in [0, 1], both ends included.
    static float value();
    static std::uint64_t NextU64();

private:
    static std::uint64_t s_[4];
};

}  // namespace engine
