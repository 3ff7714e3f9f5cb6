/*
 * Gives a pair of floats component-wise arithmetic, length and a clamped blend; += and -= change
 * the object, while the other operators return new values.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares exactly, without a tolerance, so two results that differ by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // Keeps the result between a and b: t = 1.5 gives b rather than overshooting.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
};

inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace engine
