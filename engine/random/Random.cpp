/*
 * Produces one shared stream of 64-bit numbers and shapes it into floats and integers. Seeding
 * fills the four state words and each draw advances them, so the same seed and the same calls
 * repeat the same results. An extra draw shifts everything after it.
 */
#include "engine/random/Random.h"

namespace engine {

std::uint64_t Random::s_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                               0x2545F4914F6CDD1Dull};

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    // Each SplitMix call steps x, so the four words differ even for seed 0; an all-zero state
    // would yield only zeros.
    std::uint64_t x = seed;
    for (auto& w : s_)
        w = SplitMix(x);
}

std::uint64_t Random::NextU64() {
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    std::uint64_t bits = NextU64() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) {
    float u = value();
    float r = min + (max - min) * u;
    // Guard rounding so the result never leaves the range.
    if (min <= max) return r < min ? min : (r > max ? max : r);
    // Reached when min > max: Range(5, 2) with u = 0.5 gives 3.5.
    return r < max ? max : (r > min ? min : r);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For span 6, limit is UINT64_MAX - 3, a multiple of 6, so the top four values are drawn
    // again.
    std::uint64_t v;
    do
        v = NextU64();
    while (v >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(v % span));
}

}  // namespace engine
