#pragma once
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A picture (or a plain tinted rectangle when sprite is empty), optionally
/// filled part-way like a gauge.
class Image : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    /// Name of the picture for the renderer; empty draws a plain rectangle.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 fills from the left (or bottom), 1 from the right (or top).
    int fillOrigin = 0;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1]; a value that is not a number empties the fill.
    void SetFillAmount(float f);

    /// The part of the rectangle to draw, as fractions of it (0..1 on both
    /// axes, from the bottom-left); also the texture coordinates to use.
    Rect VisibleFraction() const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
