#pragma once
#include <array>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace platform {

/// A 4 x 4 matrix stored column by column, as OpenGL reads it.
struct Mat4 {
    /// m[column * 4 + row].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    static Mat4 Identity() { return {}; }

    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 TRS(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        Mat4 r;
        r.at(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
        r.at(1, 0) = (2 * (x * y + w * z)) * s.x;
        r.at(2, 0) = (2 * (x * z - w * y)) * s.x;
        r.at(0, 1) = (2 * (x * y - w * z)) * s.y;
        r.at(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
        r.at(2, 1) = (2 * (y * z + w * x)) * s.y;
        r.at(0, 2) = (2 * (x * z + w * y)) * s.z;
        r.at(1, 2) = (2 * (y * z - w * x)) * s.z;
        r.at(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }

    /// The world-to-eye matrix of a camera at eye turned by q. The game's cameras
    /// look along +z; OpenGL's eye looks along -z, so z is flipped on the way
    /// (x stays right and y up, so the picture is not mirrored).
    static Mat4 View(engine::Vec3 eye, engine::Quat q) {
        engine::Vec3 r = q * engine::Vec3::right();
        engine::Vec3 u = q * engine::Vec3::up();
        engine::Vec3 f = q * engine::Vec3::forward();
        Mat4 v;
        v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z;
        v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z;
        v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z;
        v.at(0, 3) = -engine::Vec3::Dot(r, eye);
        v.at(1, 3) = -engine::Vec3::Dot(u, eye);
        v.at(2, 3) = engine::Vec3::Dot(f, eye);
        return v;
    }

    /// OpenGL perspective projection; fovY in degrees.
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
        const float f = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
        Mat4 p;
        p.m.fill(0);
        p.at(0, 0) = f / aspect;
        p.at(1, 1) = f;
        p.at(2, 2) = (zFar + zNear) / (zNear - zFar);
        p.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
        p.at(3, 2) = -1;
        return p;
    }

    /// Pixel coordinates (origin bottom-left) to clip space.
    static Mat4 Ortho(float width, float height) {
        Mat4 o;
        o.at(0, 0) = 2 / width;
        o.at(1, 1) = 2 / height;
        o.at(2, 2) = -1;
        o.at(0, 3) = -1;
        o.at(1, 3) = -1;
        return o;
    }

    Mat4 operator*(const Mat4& b) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += at(row, k) * b.at(k, c);
                r.at(row, c) = s;
            }
        return r;
    }

    engine::Vec3 TransformPoint(engine::Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    /// Length of the longest of the three axis columns (the largest scale).
    float MaxAxisScale() const {
        float best = 0;
        for (int c = 0; c < 3; ++c) {
            float l = std::sqrt(at(0, c) * at(0, c) + at(1, c) * at(1, c) + at(2, c) * at(2, c));
            best = l > best ? l : best;
        }
        return best;
    }
};

}  // namespace platform
