/*
 * Builds, blends and applies quaternion rotations and converts them to and from Euler angles.
 * Euler and EulerAngles go through a small per-thread cache, which saves the trigonometry when the
 * same arguments come again. Products apply the right-hand factor first, and EulerAnglesOf inverts
 * the very order in which Euler multiplies. Rotating a vector relies on unit length, which the
 * blends restore by normalising their result.
 */
#include "engine/math/Quat.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

/// The last few answers of a costly function of a few floats, each kept
/// under the exact bits of its arguments: many callers ask the same step
/// after step (a wheel turning at a steady speed, a beacon, a needle that
/// stays put), and a kept answer is the very one a new sum would give.
template <std::size_t N, typename Answer>
class Recent {
public:
    template <typename Work>
    Answer Get(const std::array<float, N>& args, Work&& work) {
        std::array<std::uint32_t, N> key;
        std::uint32_t h = 0;
        for (std::size_t i = 0; i < N; ++i) {
            key[i] = std::bit_cast<std::uint32_t>(args[i]);
            h = (h ^ key[i]) * 0x9E3779B1u;
        }
        // The top three bits of the mixed hash pick one of 8 slots. A different key in the same
        // slot replaces the old answer, so a collision costs a recalculation but cannot give a
        // wrong result.
        Slot& s = slots_[h >> (32 - kBits)];
        if (s.used && s.key == key) return s.answer;
        s = {key, work(), true};
        return s.answer;
    }

private:
    static constexpr int kBits = 3;
    struct Slot {
        std::array<std::uint32_t, N> key;
        Answer answer;
        bool used = false;
    };
    std::array<Slot, 1u << kBits> slots_{};
};

}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    static thread_local Recent<3, Quat> recent;
    return recent.Get({xDeg, yDeg, zDeg}, [&] {
        Quat qx = AngleAxis(xDeg, Vec3::right());
        Quat qy = AngleAxis(yDeg, Vec3::up());
        Quat qz = AngleAxis(zDeg, Vec3::forward());
        return qy * qx * qz;
    });
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::LookRotation(Vec3 dir, Vec3 up) {
    Vec3 f = dir.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // With dir along up the cross product vanishes and leaves no side direction. For dir (0, 1, 0)
    // and the default up, this makes r (1, 0, 0) and u (0, 0, -1).
    if (r.SqrMagnitude() == 0.0f) r = Vec3::right();
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The divisor s is four times the component taken from the diagonal, and the tests pick one
    // well away from zero. Looking along (0, 0, -1) gives a diagonal of -1, 1, -1 and a trace of
    // -1, so the third branch runs with s = 4 and yields (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; a negative dot means the blend would go the long way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return r.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to d = 1, sin(th) nears zero and the weights below would divide by it; a d rounded
    // above 1 would also make acos return NaN.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::fabs(Dot(a, b));
    if (d > 1) d = 1;
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod keeps the sign, so -90 becomes 270 above. A tiny negative such as -1e-6 rounds to
    // exactly 360 when 360 is added, and this brings it back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 EulerAnglesOf(Quat unnormalised) {
    // Inverse of q = qy * qx * qz.
    Quat q = unnormalised.Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near a pitch of plus or minus 90 degrees, yaw and roll turn about the same axis and cannot
    // be told apart. Roll is then set to 0 and yaw takes the combined turn: Euler(90, 30, 10)
    // reads back as about (90, 20, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(Mathf::PI / 2, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg),
            Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace

Vec3 Quat::EulerAngles() const {
    static thread_local Recent<4, Vec3> recent;
    return recent.Get({x, y, z, w}, [this] { return EulerAnglesOf(*this); });
}

}  // namespace engine
