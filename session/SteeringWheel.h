#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace engine {
class Graphic;
class RectTransform;
struct PointerEventData;
}  // namespace engine

/// The on-screen steering wheel: a finger on the image turns it by the change
/// of the pointer's angle around the wheel's centre; released, it springs
/// back to the centre at a fixed rate.
class SteeringWheel : public engine::Component {
public:
    /// The wheel image that receives touches (authored).
    engine::Weak<engine::Graphic> UI_Element;
    /// The image's rectangle, taken at start.
    engine::Weak<engine::RectTransform> rectT;
    /// The image's centre in screen pixels.
    engine::Vec2 centerPoint;
    /// Degrees the wheel turns at most either way.
    float maximumSteeringAngle = 200;
    /// Degrees per second at which a released wheel returns to centre.
    float wheelReleasedSpeed = 200;
    /// Current turn in degrees, positive to the right.
    float wheelAngle = 0;
    /// Pointer angle at the previous touch event.
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;
    /// Sensitivity (authored).
    float f = 1;

    void Start() override;
    void Update() override;

    /// The steering value: wheelAngle × f / maximumSteeringAngle.
    float GetClampedValue() const { return wheelAngle * f / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }

    /// Pointer handlers at screen position p (pixels).
    void PressEvent(engine::Vec2 p);
    void DragEvent(engine::Vec2 p);
    void ReleaseEvent(engine::Vec2 p);

private:
    /// Unsigned angle in degrees between screen-up and p seen from the centre.
    float AngleFromUp(engine::Vec2 p) const;
};
