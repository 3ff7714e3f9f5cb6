/*
 * Pointer events on the wheel image become changes of wheelAngle, and each frame that angle is
 * written to the image's rotation. A press only records the pointer's angle, a drag adds the
 * change since the previous event, and a release applies one last drag before letting go. The
 * spring back runs only while the wheel is not held, so it does not work against the finger.
 */
#include "session/SteeringWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using engine::Mathf;
using engine::Vec2;

namespace {
// Drags closer than this to the centre do not turn the wheel: the angle is
// too jumpy there.
constexpr float kDeadRadius = 20;
}  // namespace

void SteeringWheel::Start() {
    engine::Graphic* image = UI_Element.get();
    if (!image) return;
    rectT = image->rectTransform();
    engine::GameObject* go = image->gameObject();
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    // The listeners sit on the image's object and may outlive this component, so they hold it
    // weakly.
    engine::Weak<SteeringWheel> self(this);
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [self](engine::PointerEventData& e) {
                             if (auto* w = self.get()) w->PressEvent(e.position);
                         });
    trigger->AddListener(engine::EventTriggerType::Drag, [self](engine::PointerEventData& e) {
        if (auto* w = self.get()) w->DragEvent(e.position);
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [self](engine::PointerEventData& e) {
        if (auto* w = self.get()) w->ReleaseEvent(e.position);
    });
    if (auto* rect = rectT.get()) centerPoint = rect->screenRect().center();
}

float SteeringWheel::AngleFromUp(Vec2 p) const {
    Vec2 d = p - centerPoint;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 1e-5f) return 0;
    // Straight right gives 90 and straight down 180. Rounding can push the ratio just past 1,
    // where acos has no value.
    return std::acos(Mathf::Clamp(d.y / len, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

void SteeringWheel::PressEvent(Vec2 p) {
    wheelBeingHeld = true;
    wheelPrevAngle = AngleFromUp(p);
}

void SteeringWheel::DragEvent(Vec2 p) {
    float a = AngleFromUp(p);
    if (Vec2::Distance(p, centerPoint) > kDeadRadius) {
        float d = a - wheelPrevAngle;
        // The angle from up is unsigned: on the right half it grows clockwise,
        // on the left half anticlockwise.
        if (p.x > centerPoint.x)
            wheelAngle += d;
        else
            wheelAngle -= d;
    }
    wheelAngle = Mathf::Clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Kept up to date inside the dead radius too, so leaving it does not add the angle swept
    // there.
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(Vec2 p) {
    DragEvent(p);
    wheelBeingHeld = false;
}

void SteeringWheel::Update() {
    if (!wheelBeingHeld && !Mathf::Approximately(wheelAngle, 0)) {
        float step = wheelReleasedSpeed * engine::Time::deltaTime();
        // With a step of 4 and 3 degrees left, subtracting would swing past the centre to -1.
        if (std::fabs(step) > std::fabs(wheelAngle))
            wheelAngle = 0;
        else
            wheelAngle -= Mathf::Sign(wheelAngle) * step;
    }
    if (auto* image = UI_Element.get())
        image->transform()->SetLocalEulerAngles(engine::Vec3(0, 0, -wheelAngle));
}
