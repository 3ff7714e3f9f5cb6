#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class GameObject;

/// The frame that shows which control the keyboard or the pad would press:
/// a bright band with a dark rim drawn just outside the control's edges, on
/// a canvas of its own above every screen, so it is never hidden by the
/// control and never covers the control's caption. It takes no pointers.
class FocusFrame {
public:
    /// Above every screen, the host's windows and an open drop-down list.
    static constexpr int kSortingOrder = 1 << 24;
    /// Reference units between the control's edge and the band, and the band's width.
    static constexpr float kGap = 2, kBand = 5, kRim = 2;
    static constexpr Color kColor{1, 1, 1, 1};
    static constexpr Color kRimColor{0.05f, 0.05f, 0.08f, 1};

    FocusFrame() = default;
    ~FocusFrame();
    FocusFrame(const FocusFrame&) = delete;
    FocusFrame& operator=(const FocusFrame&) = delete;

    /// Draws the frame around a rectangle of screen pixels.
    void Show(const Rect& screenRect);
    void Hide();
    bool shown() const;
    /// The frame's root object, or null before it is first shown.
    GameObject* object() const { return root_.get(); }

private:
    void Build();
    Weak<GameObject> root_;
    Rect placed_{};
    float placedScale_ = 0;
};

}  // namespace engine
