#pragma once
#include <cstdint>

namespace engine {

/// Stamps the values of one kind process-wide. No two stamps are the same;
/// a change takes a new stamp and moves now(), so an unchanged now() means
/// nothing of that kind changed. A new value takes a fresh stamp without
/// counting as a change.
template <class Kind>
class ChangeClock {
public:
    /// The stamp of the latest change.
    static std::uint64_t now() { return now_; }
    static std::uint64_t Tick() { return now_ = ++issued_; }
    static std::uint64_t Fresh() { return ++issued_; }

private:
    static inline std::uint64_t issued_ = 0;
    static inline std::uint64_t now_ = 0;
};

/// Local poses: with the shapes, what world boxes are derived from.
using PoseClock = ChangeClock<struct PoseChanges>;
/// The shapes of colliders (a box's centre and size).
using ShapeClock = ChangeClock<struct ShapeChanges>;
/// The layers of game objects.
using LayerClock = ChangeClock<struct LayerChanges>;
/// The shape of the scene graph: objects and components made or freed,
/// parents and sibling order changed.
using HierarchyClock = ChangeClock<struct HierarchyChanges>;
/// Objects and components asked to be destroyed.
using DestroyClock = ChangeClock<struct DestroyMarks>;
/// The rectangles of UI objects (anchors, pivot and size).
using LayoutClock = ChangeClock<struct LayoutChanges>;

}  // namespace engine
