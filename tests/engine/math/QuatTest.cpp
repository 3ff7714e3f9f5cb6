#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint32_t> Bits(Quat q) {
    return {std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
            std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
}

// Euler and EulerAngles keep their last answers; whatever was asked between,
// an answer is the one its own arguments give, down to the sign of a zero.
TEST(QuatTest, KeptAnswersBelongToTheirOwnArgumentsBitForBit) {
    std::vector<Vec3> angles;
    for (int i = 0; i < 40; ++i)
        angles.push_back({i * 9.5f, -i * 4.25f, i % 3 == 0 ? 0.0f : 180.0f - i});
    angles.push_back({0.0f, 0.0f, 0.0f});
    angles.push_back({-0.0f, 0.0f, 0.0f});
    for (int pass = 0; pass < 2; ++pass)
        for (Vec3 e : angles) {
            const Quat sum = Quat::AngleAxis(e.y, Vec3::up()) *
                             Quat::AngleAxis(e.x, Vec3::right()) *
                             Quat::AngleAxis(e.z, Vec3::forward());
            ASSERT_EQ(Bits(Quat::Euler(e)), Bits(sum)) << e.x << " " << e.y << " " << e.z;
        }

    const Quat plus{0.0f, 0.0f, 0.0f, 1.0f}, minus{-0.0f, 0.0f, 0.0f, 1.0f};
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(std::signbit(plus.EulerAngles().x));
        EXPECT_TRUE(std::signbit(minus.EulerAngles().x));
    }
}

}  // namespace
}  // namespace engine
