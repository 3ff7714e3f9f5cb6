/*
 * Builds a stateless repeating parabola: time 1.0 wraps to phase 0.25, giving height 0.75.
 */
#include "content/Curves.h"

#include <cmath>

namespace content::curves {

std::function<float(float)> CoinsJump() {
    return [](float t) {
        constexpr float kPeriod = 0.8f;
        // Negated so that NaN also gives 0.
        if (!(t > 0)) return 0.0f;
        const float u = std::fmod(t, kPeriod) / kPeriod;
        return 4 * u * (1 - u);
    };
}

}  // namespace content::curves
