#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Dropdown;
class GameObject;
class RectTransform;

/// The root of a screen-space UI tree, drawn over the 3D view.
///
/// Scaling ("scale with screen size"): the canvas is laid out in reference
/// units (referenceResolution, 1280 x 720 by default) and shown at
/// scaleFactor = 2 ^ Lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight)
/// screen pixels per unit, for a W x H pixel screen. With the default match of
/// 0.5 the factor is the geometric mean of the width and height ratios (1.5 on
/// 1920 x 1080, sqrt(3) on 2560 x 1080); 1 matches the height exactly, 0 the
/// width. The canvas's own rectangle is the whole screen, W / scaleFactor by
/// H / scaleFactor units, so anchors at the corners stick to the screen's corners.
///
/// The canvas places its object's Transform at the screen's centre with the
/// scale factor, so its descendants' world positions are screen pixels
/// (origin bottom-left, y up). Put it on an object without rotated or scaled
/// ancestors.
///
/// Order: canvases draw by ascending sortingOrder, equal orders in hierarchy
/// order; inside a canvas, parents draw before their children and earlier
/// siblings before later ones. The pointer hits the reverse way: the last
/// drawn is on top. A Canvas below another canvas is laid out as part of the
/// outer one and has no order of its own.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per reference unit for the current screen size.
    float scaleFactor() const {
        // Asked on every hit test: the factor is kept while what it comes from stays.
        if (Screen::width() == scaledW_ && Screen::height() == scaledH_ &&
            referenceResolution == scaledReference_ && matchWidthOrHeight == scaledMatch_)
            return scale_;
        return WorkOutScaleFactor();
    }
    /// The canvas's size in reference units.
    Vec2 size() const {
        const float s = scaleFactor();
        return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    }
    /// True when no ancestor carries a Canvas.
    bool isRootCanvas() const;
    /// The outermost canvas at or above this one.
    Canvas* rootCanvas();

    /// Puts the canvas on the screen and brings every RectTransform below it
    /// in line with its anchors. Setters and screen-size changes already do
    /// this for what they affect; this is for a tree rebuilt by hand.
    void UpdateLayout();
    /// Puts the canvas's Transform where the screen size wants it; a changed
    /// screen size or canvas setting also re-lays the tree out. Done for every
    /// active canvas once a frame before pointer events, and by rect queries.
    void PlaceOnScreen() {
        // Asked for every canvas every frame and by every hit test: a canvas
        // that nothing moved since it was placed for this screen and these
        // settings is answered here.
        if (PlacedStill()) return;
        Place();
    }

    /// A graphic below the canvas as hit tests and renderers walk it.
    struct Drawn {
        Graphic* graphic;
        Dropdown* dropdown;  // the dropdown on the same object, if any
    };
    /// Every graphic below this canvas, shown or not, in draw order. The list
    /// is kept and gathered again only after the scene graph below it changed;
    /// walk it with Shown() to skip graphics that are not on screen.
    const std::vector<Drawn>& drawList() const;
    /// Enabled, on an active object and not going away.
    static bool Shown(const Graphic* g) {
        return g->enabled() && g->gameObject()->activeInHierarchy() && !g->IsDestroying();
    }
    /// Calls visit(graphic) for the graphics of drawList() topmost first (the
    /// reverse of the draw order) until it returns false; false then. Those
    /// below an object that is not active are passed over without a look:
    /// none of them is shown.
    template <typename F>
    bool VisitTopmostFirst(F&& visit) const;
    /// Enabled graphics below this canvas that are active, in draw order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    /// Active root canvases, back to front (the order to draw them in). Kept
    /// between calls and sorted again only when something changed.
    static const std::vector<Canvas*>& ActiveCanvases();
    /// UpdateLayout on every active root canvas.
    static void ForceUpdateCanvases();
    /// The root canvases among `registered`, back to front.
    static std::vector<Canvas*> SortCanvases(const std::vector<Canvas*>& registered);

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the kept scale factor was worked out from.
    mutable int scaledW_ = -1, scaledH_ = -1;
    mutable Vec2 scaledReference_;
    mutable float scaledMatch_ = 0;
    mutable float scale_ = 1;
    // What a canvas below another object was last placed for: the screen,
    // the scale, and the chain up to its root with the newest pose on it.
    // Placing it again for the same would write what is there already.
    struct Chain {
        int w = -1, h = -1;
        float scale = 0;
        const GameObject* root = nullptr;
        std::uint64_t treeAt = 0, poseAt = 0;
        bool operator==(const Chain&) const = default;
    };
    Chain ChainNow(int w, int h, float s) const;
    float WorkOutScaleFactor() const;
    void Place();
    bool PlacedStill() const;
    /// Gathers drawList_ and the guards below, walking the objects under go.
    void List(const GameObject* go) const;
    Chain placedUnder_;
    int placedW_ = 0, placedH_ = 0;
    float placedScale_ = 0;
    std::uint64_t placedPoseAt_ = 0;  // the pose stamp placing at the root left (0: not there)
    mutable std::vector<Drawn> drawList_;
    // An object below the canvas whose graphics and its descendants' are
    // drawList_[start] up to the entry it is listed at. Walking topmost
    // first, that entry is the first of them met: an object not active there
    // sends the walk on to the entry before `start`.
    struct Guard {
        const GameObject* object;
        std::uint32_t start;
    };
    mutable std::vector<Guard> guards_;
    // The guards of entry i are guards_[guardsFrom_[i]] up to guardsFrom_[i + 1],
    // the innermost object first.
    mutable std::vector<std::uint32_t> guardsFrom_;
    std::vector<RectTransform*> rects_;  // every RectTransform below, for UpdateLayout
    std::uint64_t rectsListedAt_ = 0;
    bool rectsListed_ = false;
    mutable std::uint64_t listedAt_ = 0;
    mutable bool listed_ = false;
};

inline bool Canvas::PlacedStill() const {
    const GameObject* go = gameObject();
    if (!go) return false;
    const int w = Screen::width(), h = Screen::height();
    // The kept scale factor is the one for this screen and these settings.
    if (!(w == scaledW_ && h == scaledH_ && referenceResolution == scaledReference_ &&
          matchWidthOrHeight == scaledMatch_))
        return false;
    if (!go->parentObject())
        return placedPoseAt_ != 0 && go->transform()->poseChangedAt() == placedPoseAt_ &&
               w == placedW_ && h == placedH_ && scale_ == placedScale_;
    // Below another object: placed for this screen, and nothing moved on
    // the chain up to the same root since.
    if (w != placedUnder_.w || h != placedUnder_.h || scale_ != placedUnder_.scale) return false;
    std::uint64_t poseAt = 0;
    const GameObject* root = go;
    for (const GameObject* g = go; g; g = g->parentObject()) {
        poseAt = std::max(poseAt, g->transform()->poseChangedAt());
        root = g;
    }
    return root == placedUnder_.root && poseAt == placedUnder_.poseAt &&
           root->treeChangedAt() == placedUnder_.treeAt;
}

template <typename F>
bool Canvas::VisitTopmostFirst(F&& visit) const {
    const std::vector<Drawn>& list = drawList();
    std::size_t i = list.size();
    while (i > 0) {
        --i;
        // The outermost first: it passes over the most.
        bool skipped = false;
        for (std::uint32_t k = guardsFrom_[i + 1]; k-- > guardsFrom_[i];)
            if (!guards_[k].object->activeInHierarchy()) {
                i = guards_[k].start;
                skipped = true;
                break;
            }
        if (skipped) continue;
        if (!visit(list[i].graphic)) return false;
    }
    return true;
}

}  // namespace engine
