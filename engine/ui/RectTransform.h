#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/ChangeClock.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Canvas;
class GameObject;

/// The layout of a UI object, next to its Transform: a rectangle placed
/// relative to the parent's rectangle by anchors, a pivot, a position and a
/// size, as a UI editor would lay it out.
///
/// Units: a rectangle is measured in its parent's local units, which inside a
/// canvas are the canvas's reference units (1280 x 720 by default) unless an
/// ancestor is scaled. Anchors and pivot are fractions with (0, 0) at the
/// bottom-left and (1, 1) at the top-right.
///
/// The Transform stays the truth for where the object is: the local position
/// is the pivot relative to the parent's pivot, kept in step with the anchors
/// (anchoredPosition is the pivot's offset from the anchor point). Moving the
/// Transform from code moves the widget, and the move shows in
/// anchoredPosition; rotating or scaling the Transform rotates or scales the
/// widget about its pivot. Inside a canvas the world coordinates are screen
/// pixels (origin bottom-left, y up), so transform()->position() of a widget is
/// its pivot on the screen. The canvas is placed for the current screen size
/// once a frame before pointer events and by every rect or hit query here.
///
/// An object in a canvas without a RectTransform fills its parent's rectangle
/// and keeps its Transform as it is.
class RectTransform final : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    /// The pivot's offset from the anchor point, in the parent's units.
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    /// Size minus the size of the anchor box: the size itself when both anchors meet.
    void SetSizeDelta(Vec2 v);
    /// Anchors, pivot, position and size in one call.
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    /// The rectangle in its own local space: x, y is the bottom-left corner
    /// relative to the pivot.
    Rect rect() const { return LocalRectOf(gameObject()); }
    /// Corners on the screen in pixels (origin bottom-left, y up): bottom-left,
    /// top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetScreenCorners() const { return ScreenCornersOf(gameObject()); }
    /// Screen-pixel bounding box of the corners (the rectangle itself when unrotated).
    Rect screenRect() const { return ScreenRectOf(gameObject()); }
    /// Bounding box in the root canvas's reference units, from its bottom-left corner.
    Rect canvasRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const {
        return ScreenPointInside(gameObject(), screenPoint);
    }

    /// Recomputes the Transform's local position from the anchors (after the
    /// parent's rectangle changed); a Transform moved by code keeps its place.
    /// The setters here re-lay out this object and its descendants; a canvas
    /// does its whole tree when the screen size changes.
    void SyncLayout();

    /// The RectTransform of go, added when it has none.
    static RectTransform* Of(GameObject* go);
    /// Local rectangle of any object in a UI tree (see the class comment for
    /// objects without a RectTransform; outside any canvas the parent is the screen).
    static Rect LocalRectOf(const GameObject* go);
    static std::array<Vec2, 4> ScreenCornersOf(const GameObject* go);
    static Rect ScreenRectOf(const GameObject* go);
    static bool ScreenPointInside(const GameObject* go, Vec2 screenPoint);
    /// The same for a hit test over many widgets that put `placed` on the
    /// screen already (each canvas once, not once per widget): that canvas
    /// is not asked again, any other is, as above.
    static bool ScreenPointInside(const GameObject* go, Vec2 screenPoint, const Canvas* placed);

private:
    /// Where the anchors put the pivot, in the parent's local space.
    Vec2 AnchorReference() const;
    void Relayout();
    /// Where this object sits on the screen, kept with what it was worked
    /// out from: every level up to the scene root, its pose and rectangle.
    struct Placement;
    /// The kept placement, worked out again if anything it came from
    /// changed; null when the object sits too deep to keep. Screen queries
    /// place the canvas first, as they always do (unless it is `placed`,
    /// placed already by the caller); layout does not.
    Placement* Placed(bool placeCanvas, const Canvas* placed = nullptr) const;
    /// The kept placement for its local rectangle alone (not where it shows).
    const Placement* PlacedRect() const;
    /// LocalRectOf, worked out from the parent's rectangle.
    static Rect LocalRectWorkedOut(const GameObject* go);
    void Touched() { layoutAt_ = LayoutClock::Tick(); }

    mutable std::unique_ptr<Placement> placed_;
    std::uint64_t layoutAt_;  // LayoutClock stamp of the anchors, pivot and size

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_;
    // The local position last written here; a different one means code moved the Transform.
    Vec2 written_;
    bool hasWritten_ = false;
};

}  // namespace engine
