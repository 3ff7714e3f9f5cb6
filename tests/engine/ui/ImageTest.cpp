/*
 * Checks how Image limits its fill amount and turns it into the visible part of a unit rectangle.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    // NaN compares false with both limits, so a plain pair of comparisons would let it through.
    const std::pair<float, float> cases[] = {{0.37f, 0.37f}, {1.2f, 1.0f}, {-0.5f, 0.0f},
                                             {NAN, 0.0f},    {0.0f, 0.0f}, {1.0f, 1.0f}};
    Image img;
    for (auto [in, out] : cases) {
        img.SetFillAmount(in);
        EXPECT_EQ(img.fillAmount(), out) << in;
    }
}

TEST(Image, VisiblePartFollowsFillMethodAndOrigin) {
    Image img;
    img.SetFillAmount(0.25f);
    EXPECT_EQ(img.VisibleFraction(), (Rect{0, 0, 1, 1}));  // a simple image shows whole
    img.type = Image::Type::Filled;
    EXPECT_EQ(img.VisibleFraction(), (Rect{0, 0, 0.25f, 1}));
    img.fillOrigin = 1;
    // Origin 1 keeps the far end, so the part starts at 1 - 0.25 = 0.75.
    EXPECT_EQ(img.VisibleFraction(), (Rect{0.75f, 0, 0.25f, 1}));
    img.fillMethod = Image::FillMethod::Vertical;
    EXPECT_EQ(img.VisibleFraction(), (Rect{0, 0.75f, 1, 0.25f}));
}

}  // namespace
}  // namespace engine
