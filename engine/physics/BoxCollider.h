#pragma once
#include "engine/core/Tracked.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A box in the object's local space. The world box is the local box carried
/// through the object's transform (lossy scale) and, for a turned object, the
/// axis-aligned box around it; root objects stand at yaw 0 or 180, so for them
/// it is exact.
class BoxCollider : public Collider {
public:
    Tracked<Vec3, ShapeClock> center;
    Tracked<Vec3, ShapeClock> size = Vec3::one();

    BoxCollider() = default;
    BoxCollider(Vec3 c, Vec3 s, bool trigger = false) : center(c), size(s) { isTrigger = trigger; }

    Bounds ComputeWorldBounds(RootLift* lift = nullptr) const override;

protected:
    std::uint64_t shapeChangedAt() const override {
        return center.changedAt() > size.changedAt() ? center.changedAt() : size.changedAt();
    }
};

}  // namespace engine
