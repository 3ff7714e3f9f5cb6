#pragma once
#include "engine/math/Vec3.h"

namespace engine {

/// Unit quaternion rotation. Euler angles are in degrees and apply in the
/// order z, then x, then y (roll, pitch, yaw), so a yaw-only rotation turns
/// about world up and a body can lean (z) without changing its heading.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    static Quat AngleAxis(float deg, Vec3 axis);
    /// Rotation whose forward (+z) looks along dir with the given up.
    static Quat LookRotation(Vec3 dir, Vec3 up = Vec3::up());
    /// Normalised blend (nlerp along the shorter arc), t clamped.
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b);
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

    /// Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    Quat Normalized() const;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
