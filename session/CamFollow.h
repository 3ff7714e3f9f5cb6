#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

/// A camera that sits on its target every frame, or glides to it for a
/// moment after Move.
class CamFollow : public engine::Component {
public:
    /// Length of a glide, seconds.
    static constexpr float GlideTime = 0.12f;

    /// The last one woken.
    static inline CamFollow* instance = nullptr;

    /// What to follow (authored).
    engine::Weak<engine::Transform> target;
    /// Snap to the target each frame.
    bool f = true;
    /// A glide is running.
    bool move = false;
    /// Seconds of the current glide.
    float time = 0;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// Starts a glide to the target, after which the camera snaps again.
    void Move();
};
