/*
 * Turns a clamped fill amount into the part of an image to draw.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float f) {
    // NaN fails both comparisons below and would slip through the clamp.
    if (std::isnan(f)) f = 0;
    fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f);
}

Rect Image::VisibleFraction() const {
    if (type != Type::Filled) return {0, 0, 1, 1};
    float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal)
        return fillOrigin == 1 ? Rect(1 - f, 0, f, 1) : Rect(0, 0, f, 1);
    return fillOrigin == 1 ? Rect(0, 1 - f, 1, f) : Rect(0, 0, 1, f);
}

}  // namespace engine
