/*
 * Gives a three-component vector its arithmetic, products, length and stepwise movement. Methods
 * return new values, apart from the compound assignments, which change the object. Normalized and
 * MoveTowards treat a zero length explicitly, so no division by zero reaches the caller as NaN.
 * The named directions fix the axes: x right, y up, z forward.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        // Lengths up to 1e-5 give the zero vector, not a unit one, so callers that need a
        // direction must check, as Quat::LookRotation does.
        return m > 1e-5f ? *this / m : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b flips the sign: Cross(right(), up()) is forward().
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    /// t is clamped to [0, 1].
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
        Vec3 d = target - current;
        float m = d.Magnitude();
        // Returning target itself makes arrival exact, so == works afterwards. The zero test
        // guards the division below when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        // From (0, 0, 0) to (3, 4, 0) with maxDelta 1, m is 5 and the result (0.6, 0.8, 0).
        return current + d / m * maxDelta;
    }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace engine
