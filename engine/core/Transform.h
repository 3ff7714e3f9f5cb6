#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

enum class Space { Self, World };

/// Position, rotation and scale of a game object relative to its parent.
/// Every game object has exactly one, created with it. The hierarchy itself
/// (parent and children) is held by the game objects; Transform reads it.
/// The local values remember their changes (see Tracked): read a member with
/// `localPosition->x`, and write whole values.
///
/// Aligned to a cache line, so that the three change stamps, which the
/// physics step reads for every collider each step, share one line.
class alignas(64) Transform : public Component {
public:
    Tracked<Vec3> localPosition;
    Tracked<Quat> localRotation;
    Tracked<Vec3> localScale = Vec3::one();

    /// The PoseClock stamp of the last write of a local value: the same
    /// stamp means the same local pose (the parent's may still have moved).
    /// The stamp of the last write of the local rotation or scale.
    std::uint64_t turnedOrScaledAt() const {
        return localRotation.changedAt() > localScale.changedAt() ? localRotation.changedAt()
                                                                  : localScale.changedAt();
    }
    std::uint64_t poseChangedAt() const {
        std::uint64_t p = localPosition.changedAt(), r = localRotation.changedAt();
        std::uint64_t s = localScale.changedAt();
        return p > r ? (p > s ? p : s) : (r > s ? r : s);
    }

    Transform* parent() const;
    /// Re-parents the object; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// Finds a descendant by name or by a slash-separated path of names
    /// ("Camera/CameraBack"); inactive objects are found too.
    Transform* Find(std::string_view path) const;
    /// Depth-first search of all descendants for a name.
    Transform* FindDeep(std::string_view name) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    /// The local rotation SetRotation(q) writes.
    Quat LocalRotationFor(Quat q) const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 localEulerAngles() const { return localRotation->EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
    /// Product of the scales up the hierarchy (exact for the axis-aligned world).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDeg, Space space = Space::Self);
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }
};

}  // namespace engine
