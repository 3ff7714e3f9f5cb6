#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

/// The state of one pointer as the event system tracks it, handed to every
/// handler. Object references read as empty once their object is gone.
/// Selection notifications (select, deselect, update-selected) get a record
/// with pointerId -1 when no pointer caused them.
struct PointerEventData {
    int pointerId = -1;
    /// Screen pixels, origin bottom-left, y up.
    Vec2 position;
    /// Movement since the previous notification of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    /// What the pointer is over now.
    RaycastResult pointerCurrentRaycast;
    /// What the pointer was over when it went down.
    RaycastResult pointerPressRaycast;
    /// The object that received the press (the nearest one, at or above the hit, with a
    /// down or a click handler); the release always goes here.
    Weak<GameObject> pointerPress;
    /// The object actually hit by the press.
    Weak<GameObject> rawPointerPress;
    /// The nearest object at or above the press hit with a drag handler.
    Weak<GameObject> pointerDrag;
    /// The deepest object the pointer is inside, for enter and exit.
    Weak<GameObject> pointerEnter;
    /// Every object the pointer has entered and not yet left, outermost first.
    std::vector<Weak<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    /// Set by a handler that consumed the notification (informational).
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
