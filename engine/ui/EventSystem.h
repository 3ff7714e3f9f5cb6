#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class IUpdateSelectedHandler;

/// Turns pointer notifications into widget events, once a frame before the
/// fixed steps. Any number of pointers may be down at once (one finger on a
/// pedal, another on the wheel); each is tracked on its own.
///
/// For each pointer notification (screen pixels, origin bottom-left, y up):
/// - Hit test: the topmost active, enabled raycast-target Graphic under the
///   point among the active root canvases (higher sortingOrder first, then
///   later in hierarchy order; see Canvas).
/// - Enter and exit follow the hit object and its ancestors; a lifted pointer
///   exits everything it was in (pointers behave like fingers).
/// - Down goes to the nearest object at or above the hit with a down handler
///   (or, lacking one, a click handler); that object is the press target.
/// - Up ALWAYS goes to the press target, wherever the pointer is released;
///   a click follows only if the release is over that same object (its
///   nearest click handler at or above the release hit is the press target).
/// - Drag: the nearest drag handler at or above the press hit gets begin-drag
///   once the pointer has moved pixelDragThreshold pixels from the press, a
///   drag on every move after that and end-drag on the release. When the drag
///   target is not the press target, beginning the drag releases the press
///   (up, no click), so a drag inside a panel does not click a button in it.
/// Handlers only run on enabled components of active objects; a press target
/// that was deactivated or destroyed before the release gets nothing.
class EventSystem {
public:
    static EventSystem* Current() { return current_; }
    static void SetCurrent(EventSystem* e) { current_ = e; }

    /// Distance in pixels a pressed pointer travels before a drag begins.
    float pixelDragThreshold = 10;

    /// Turns this frame's pointer input into widget events.
    void Process();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Deselects the current object and selects go (null for none).
    void SetSelectedGameObject(GameObject* go, PointerEventData* eventData = nullptr);

    /// The topmost graphic under a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    /// Every graphic under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
    /// Whether the pointer (any pointer for -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// Notifications of the player's own pointers (the mouse, fingers: ids
    /// below the key router's) processed so far; the keyboard's focus hides
    /// when this moves.
    std::uint64_t devicePointerEvents() const { return devicePointerEvents_; }
    /// The tracked state of a pointer that is down or hovering, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    /// Root canvases register while enabled (Canvas does this itself).
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& registeredCanvases() const { return canvases_; }
    /// The active root canvases back to front (Canvas::ActiveCanvases): kept,
    /// and sorted again only when the canvases, their orders or the scene
    /// graph changed.
    const std::vector<Canvas*>& SortedCanvases();

private:
    PointerEventData& Track(const PointerEvent& e);
    void HandleDown(PointerEventData& d, Vec2 p);
    void HandleMove(PointerEventData& d, Vec2 p);
    void HandleUp(PointerEventData& d, Vec2 p);
    void UpdateHit(PointerEventData& d, Vec2 p);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* hit, PointerEventData& d);
    void SendUpdateSelected();

    static inline EventSystem* current_ = nullptr;
    std::map<int, PointerEventData> pointers_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;                 // root canvases, back to front
    std::vector<int> sortedOrders_;               // their sortingOrder when sorted
    std::vector<Canvas*> active_;                 // sorted_ less those not active now
    std::vector<Canvas*> placing_;                // the canvases Process places this frame
    std::vector<PointerEvent> events_;            // the pointer events it handles
    std::vector<GameObject*> enterChain_;         // HandleEnterExit's objects entered
    std::vector<Weak<GameObject>> enterTargets_;  // and the same, to notify
    // The selected object's components that take its per-frame update, in
    // their order, listed again when another object is selected or its
    // components change (its tree stamp moves with them).
    struct UpdateTarget {
        Component* component;
        IUpdateSelectedHandler* handler;
    };
    std::vector<UpdateTarget> updateTargets_;
    const GameObject* updateListedFor_ = nullptr;
    std::uint64_t updateListedAt_ = 0;
    std::uint64_t sortedAt_ = 0;  // HierarchyClock::now() when sorted
    bool sortStale_ = true;
    Weak<GameObject> selected_;
    bool selecting_ = false;
    std::uint64_t devicePointerEvents_ = 0;
};

}  // namespace engine
