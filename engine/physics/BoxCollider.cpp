#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
bool IsIdentity(const Quat& q) {
    return q.x == 0 && q.y == 0 && q.z == 0;
}
// Yaw 0 or 180 (and nothing else): the local axes stay on the world axes.
bool KeepsAxes(const Quat& q) {
    constexpr float e = 1e-6f;
    return std::fabs(q.x) < e && std::fabs(q.z) < e && (std::fabs(q.y) < e || std::fabs(q.w) < e);
}
}  // namespace

Bounds BoxCollider::ComputeWorldBounds(RootLift* lift) const {
    // One walk up the hierarchy gives the world centre, the lossy scale and
    // the world rotation; objects that are not turned skip the rotation work.
    Vec3 c = center;
    Vec3 s = size;
    Quat r;
    bool turned = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const Quat& q = t->localRotation;
        c = Vec3::Scale(t->localScale, c);
        s = Vec3::Scale(t->localScale, s);
        if (!IsIdentity(q)) {
            c = q * c;
            r = turned ? q * r : q;
            turned = true;
        }
        if (lift && !t->parent()) lift->centre = c;
        c += t->localPosition;
    }
    Vec3 h{std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    if (!turned || KeepsAxes(r)) {
        if (lift) lift->half = h;
        return {c - h, c + h};
    }
    // The box's three half axes in world space; the enclosing box spans the
    // sum of their absolute components.
    Vec3 ax = r * Vec3{h.x, 0, 0};
    Vec3 ay = r * Vec3{0, h.y, 0};
    Vec3 az = r * Vec3{0, 0, h.z};
    Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
           std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
           std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    if (lift) lift->half = e;
    return {c - e, c + e};
}

}  // namespace engine
