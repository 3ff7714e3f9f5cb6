#include "platform/desktop/Mat4.h"

#include <gtest/gtest.h>

namespace desktoptest {
namespace {

using engine::Quat;
using engine::Vec3;
using platform::Mat4;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The renderer's matrices must place things exactly where the scene graph says.
TEST(Mat4Test, ModelAndViewMatricesAgreeWithTheGamesRotations) {
    const Quat q = Quat::Euler(20, 35, -10);
    const Vec3 p{1, 2, 3}, s{2, 0.5f, 3};
    for (Vec3 v : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0.3f, -2, 5)}) {
        SCOPED_TRACE(testing::Message() << v.x << "," << v.y << "," << v.z);
        ExpectNear(Mat4::TRS(p, q, s).TransformPoint(v), p + q * Vec3::Scale(s, v));
        // A parent's matrix times a child's is the child's world placement.
        Mat4 parent = Mat4::TRS(p, q, Vec3::one()),
             child = Mat4::TRS({0, 1, 2}, Quat::Euler(0, 90, 0), s);
        ExpectNear((parent * child).TransformPoint(v),
                   p + q * (Vec3(0, 1, 2) + Quat::Euler(0, 90, 0) * Vec3::Scale(s, v)));
    }
    // What a camera looks at lies ahead of it on GL's -z; its right stays +x.
    const Mat4 view = Mat4::View(p, q);
    ExpectNear(view.TransformPoint(p + q * Vec3(0, 0, 7)), {0, 0, -7});
    ExpectNear(view.TransformPoint(p + q * Vec3(2, 0, 7)), {2, 0, -7});
    ExpectNear(view.TransformPoint(p + q * Vec3(0, 3, 0)), {0, 3, 0});
}

}  // namespace
}  // namespace desktoptest
