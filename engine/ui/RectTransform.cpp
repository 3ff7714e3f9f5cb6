#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/math/Quat.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

/// The canvas that defines the screen mapping of go, or null when go is in no canvas.
Canvas* RootCanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    for (const GameObject* g = go; g; g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

/// A canvas object that is laid out by its canvas rather than by anchors.
Canvas* OwnRootCanvas(const GameObject* go) {
    Canvas* c = go->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

/// The four corners of r, a rectangle in go's local space, on the screen.
std::array<Vec2, 4> CornersOf(const GameObject* go, Rect r) {
    const Transform* t = go->transform();
    return {XY(t->TransformPoint({r.xMin(), r.yMin(), 0})),
            XY(t->TransformPoint({r.xMin(), r.yMax(), 0})),
            XY(t->TransformPoint({r.xMax(), r.yMax(), 0})),
            XY(t->TransformPoint({r.xMax(), r.yMin(), 0}))};
}

}  // namespace

struct RectTransform::Placement {
    struct Level {
        const Transform* transform;
        const RectTransform* rect;  // null on an object without one
        std::uint64_t poseAt;
        std::uint64_t layoutAt;
    };
    static constexpr int kDepth = 16;
    std::array<Level, kDepth> levels{};  // the object first, the scene root last
    int depth = 0;                       // 0 until worked out
    const GameObject* root = nullptr;
    std::uint64_t treeAt = 0;
    std::uint64_t destroyAt = 0;
    // The scene graph's and the rectangles' clocks when last found right:
    // while neither moved, nothing the local rectangle comes from changed
    // but the screen and the canvas's settings.
    std::uint64_t checkedTree = 0, checkedLayout = 0;
    int screenW = 0, screenH = 0;
    Canvas* canvas = nullptr;
    Vec2 canvasSize;
    Rect local;   // LocalRectOf the object
    float z = 0;  // its pivot's screen depth, once asked for
    bool zKept = false;
    bool cornersKept = false;
    std::array<Vec2, 4> corners{};
    // A screen box around every point the exact test takes, to turn most
    // misses away without it. Worked out at the second test of the same
    // placement: a widget that moves at every step never pays for it.
    enum class Box : std::uint8_t { Unknown, Kept, None };
    Box box = Box::Unknown;
    int testsUnboxed = 0;
    float boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;

    /// True only when p is surely off the rectangle; the exact test decides the rest.
    bool SurelyOutside(Vec2 p) {
        if (box == Box::Unknown) {
            if (++testsUnboxed < 2) return false;
            box = KeepBox() ? Box::Kept : Box::None;
        }
        return box == Box::Kept && (p.x < boxX0 || p.x > boxX1 || p.y < boxY0 || p.y > boxY1);
    }

    /// Works out the box from the rectangle's corners carried up the levels,
    /// widened for rounding; false when no plain box holds the exact test's
    /// points. That needs every level turned in the screen's plane only
    /// (x and y then never depend on depth), by a unit turn, and scaled by a
    /// usable amount in x and y (the inverse walk leaves a zero scale out, so
    /// a flattened level hits where the forward corners do not reach).
    bool KeepBox() {
        for (int i = 0; i < depth; ++i) {
            const Transform* t = levels[i].transform;
            const Quat& q = t->localRotation;
            const Vec3& s = t->localScale;
            const Vec3& at = t->localPosition;
            if (q.x != 0 || q.y != 0 || !(std::fabs(q.z * q.z + q.w * q.w - 1) <= 1e-5f))
                return false;
            for (float f : {s.x, s.y})
                if (!(std::fabs(f) >= 1e-6f && std::fabs(f) <= 1e6f)) return false;
            if (!std::isfinite(s.z) || !std::isfinite(at.x) || !std::isfinite(at.y) ||
                !std::isfinite(at.z))
                return false;
        }
        auto up = [&](Vec3 v, int from) {
            for (int i = from; i < depth; ++i) {
                const Transform* t = levels[i].transform;
                v = t->localRotation.get() * Vec3::Scale(t->localScale, v) + t->localPosition.get();
            }
            return v;
        };
        const Vec3 cs[4] = {{local.xMin(), local.yMin(), 0},
                            {local.xMin(), local.yMax(), 0},
                            {local.xMax(), local.yMax(), 0},
                            {local.xMax(), local.yMin(), 0}};
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, m = 0;
        for (const Vec3& c : cs) {
            Vec3 v = up(c, 0);
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
            m = std::max({m, std::fabs(v.x), std::fabs(v.y)});
        }
        // Rounding grows with the largest values the walks pass through: the
        // corners and each level's origin on the screen.
        for (int i = 0; i < depth; ++i) {
            Vec3 o = up({}, i);
            m = std::max({m, std::fabs(o.x), std::fabs(o.y)});
        }
        const float room = 1e-3f * (1 + m);
        boxX0 = x0 - room;
        boxX1 = x1 + room;
        boxY0 = y0 - room;
        boxY1 = y1 + room;
        return std::isfinite(boxX0) && std::isfinite(boxX1) && std::isfinite(boxY0) &&
               std::isfinite(boxY1);
    }

    /// Transform::InverseTransformPoint of the object, step for step from the root down.
    Vec3 ToLocal(Vec3 p) const {
        for (int i = depth - 1; i >= 0; --i) {
            const Transform* t = levels[i].transform;
            Vec3 q = Quat::Inverse(t->localRotation) * (p - t->localPosition.get());
            const Vec3& s = t->localScale;
            p = {s.x != 0 ? q.x / s.x : q.x, s.y != 0 ? q.y / s.y : q.y,
                 s.z != 0 ? q.z / s.z : q.z};
        }
        return p;
    }
};

RectTransform::RectTransform() : layoutAt_(LayoutClock::Fresh()) {}
RectTransform::~RectTransform() = default;

// ---------------------------------------------------------------- layout

Rect RectTransform::LocalRectOf(const GameObject* go) {
    if (!go) return {};
    // Layout asks for the parent's rectangle at every move of a child.
    if (const RectTransform* rt = go->GetComponent<RectTransform>())
        if (const Placement* k = rt->PlacedRect()) return k->local;
    return LocalRectWorkedOut(go);
}

Rect RectTransform::LocalRectWorkedOut(const GameObject* go) {
    if (Canvas* c = OwnRootCanvas(go)) {
        Vec2 s = c->size();
        return {-s.x / 2, -s.y / 2, s.x, s.y};
    }
    const GameObject* parent = go->parentObject();
    Rect pr = parent ? LocalRectOf(parent)
                     : Rect(0, 0, static_cast<float>(Screen::width()),
                            static_cast<float>(Screen::height()));
    if (auto* rt = go->GetComponent<RectTransform>()) {
        Vec2 psize{pr.width, pr.height};
        Vec2 span = rt->anchorMax_ - rt->anchorMin_;
        Vec2 size{span.x * psize.x + rt->sizeDelta_.x, span.y * psize.y + rt->sizeDelta_.y};
        return {-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y};
    }
    // A plain object covers its parent's rectangle wherever its Transform sits.
    Vec3 lp = go->transform()->localPosition;
    return {pr.x - lp.x, pr.y - lp.y, pr.width, pr.height};
}

Vec2 RectTransform::AnchorReference() const {
    const GameObject* parent = gameObject()->parentObject();
    Rect pr = parent ? LocalRectOf(parent)
                     : Rect(0, 0, static_cast<float>(Screen::width()),
                            static_cast<float>(Screen::height()));
    Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return Lerp2(lo, hi, pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
    if (!gameObject()) return anchoredPosition_;
    Vec2 local = XY(transform()->localPosition);
    if (hasWritten_ && local == written_) return anchoredPosition_;
    return local - AnchorReference();
}

void RectTransform::SyncLayout() {
    if (!gameObject() || OwnRootCanvas(gameObject())) return;
    Transform* t = transform();
    Vec2 ref = AnchorReference();
    Vec2 local = XY(t->localPosition);
    if (!hasWritten_ || local != written_) {
        // Code moved the Transform (or this is the first layout): it stays where it was put.
        anchoredPosition_ = local - ref;
    } else {
        local = ref + anchoredPosition_;
        t->localPosition = Vec3{local.x, local.y, t->localPosition->z};
    }
    written_ = local;
    hasWritten_ = true;
}

void RectTransform::Relayout() {
    if (!gameObject()) return;
    for (RectTransform* rt : gameObject()->GetComponentsInChildren<RectTransform>(true))
        rt->SyncLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // No SyncLayout first: all it would bring in line is written over here.
    anchoredPosition_ = v;
    if (!gameObject() || OwnRootCanvas(gameObject())) return;
    Vec2 local = AnchorReference() + v;
    Transform* t = transform();
    t->localPosition = Vec3{local.x, local.y, t->localPosition->z};
    written_ = local;
    hasWritten_ = true;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    Touched();
    Relayout();
}

void RectTransform::SetPivot(Vec2 v) {
    SyncLayout();
    pivot_ = v;
    Touched();
    Relayout();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    SyncLayout();
    sizeDelta_ = v;
    Touched();
    Relayout();
}

void RectTransform::Set(Vec2 min, Vec2 max, Vec2 pivot, Vec2 pos, Vec2 size) {
    SyncLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    pivot_ = pivot;
    sizeDelta_ = size;
    Touched();
    SetAnchoredPosition(pos);
    Relayout();
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

// ---------------------------------------------------------------- screen

RectTransform::Placement* RectTransform::Placed(bool placeCanvas, const Canvas* placed) const {
    const GameObject* go = gameObject();
    if (!go) return nullptr;
    Placement* k = placed_.get();
    // The same objects up to the same root, none of them changed in
    // components or parents, and none of the components found here going?
    // Surely so while nothing anywhere changed in the scene graph, the
    // rectangles or what is asked to go since this one was last found right.
    const bool untouched = k && k->depth > 0 && k->checkedTree == HierarchyClock::now() &&
                           k->checkedLayout == LayoutClock::now() &&
                           k->destroyAt == DestroyClock::now();
    bool same = untouched;
    if (!untouched && k && k->depth > 0) {
        const GameObject* g = go;
        const GameObject* last = nullptr;
        int i = 0;
        for (; i < k->depth && g && g->transform() == k->levels[i].transform; ++i) {
            last = g;
            g = g->parentObject();
        }
        same = i == k->depth && !g && last == k->root && last->treeChangedAt() == k->treeAt;
        if (same && k->destroyAt != DestroyClock::now()) {
            // Something somewhere was asked to go, which lookups skip: was it
            // one of ours? With the tree as it was, what the lookups found
            // then is all still there, so only these can have gone: the
            // outermost canvas and each level's rectangle (those before them
            // on their objects were going already, nothing new came).
            same = !k->canvas || !k->canvas->IsDestroying();
            for (int j = 0; same && j < k->depth; ++j)
                same = !k->levels[j].rect || !k->levels[j].rect->IsDestroying();
            if (same) k->destroyAt = DestroyClock::now();
        }
    }
    Canvas* canvas = same ? k->canvas : RootCanvasOf(go);
    if (placeCanvas && canvas && canvas != placed) canvas->PlaceOnScreen();
    if (same) {
        same = k->screenW == Screen::width() && k->screenH == Screen::height() &&
               (!canvas || canvas->size() == k->canvasSize);
        bool moved = false;
        for (int i = 0; same && i < k->depth; ++i) {
            const Placement::Level& l = k->levels[i];
            same = untouched || !l.rect || l.rect->layoutAt_ == l.layoutAt;
            moved = moved || l.transform->poseChangedAt() != l.poseAt;
        }
        if (same && moved) {
            // Only poses changed (a pressed pedal sinking, say). The local
            // rectangle comes from the rectangles, the tree and the screen
            // alone (an object without a RectTransform lends its children
            // its parent's size, wherever it sits): only where it shows moved.
            for (int i = 0; i < k->depth; ++i)
                k->levels[i].poseAt = k->levels[i].transform->poseChangedAt();
            k->zKept = false;
            k->cornersKept = false;
            k->box = Placement::Box::Unknown;
            k->testsUnboxed = 0;
        }
        if (same) {
            k->checkedTree = HierarchyClock::now();
            k->checkedLayout = LayoutClock::now();
            return k;
        }
    }
    // Worked out again the way the unkept queries do it.
    if (!k) {
        placed_ = std::make_unique<Placement>();
        k = placed_.get();
    }
    k->depth = 0;
    int d = 0;
    const GameObject* last = go;
    for (const GameObject* g = go; g; g = g->parentObject()) {
        if (d == Placement::kDepth) return nullptr;
        const Transform* t = g->transform();
        const RectTransform* rt = g->GetComponent<RectTransform>();
        k->levels[d++] = {t, rt, t->poseChangedAt(), rt ? rt->layoutAt_ : 0};
        last = g;
    }
    k->root = last;
    k->treeAt = last->treeChangedAt();
    k->destroyAt = DestroyClock::now();
    k->screenW = Screen::width();
    k->screenH = Screen::height();
    k->canvas = canvas;
    k->canvasSize = canvas ? canvas->size() : Vec2{};
    k->local = LocalRectWorkedOut(go);
    k->zKept = false;
    k->cornersKept = false;
    k->box = Placement::Box::Unknown;
    k->testsUnboxed = 0;
    k->depth = d;
    k->checkedTree = HierarchyClock::now();
    k->checkedLayout = LayoutClock::now();
    return k;
}

const RectTransform::Placement* RectTransform::PlacedRect() const {
    // Layout asks for the parent's rectangle at every move of a child, often
    // several times in a row: poses do not change the local rectangle.
    const Placement* k = placed_.get();
    if (k && k->depth > 0 && k->checkedTree == HierarchyClock::now() &&
        k->checkedLayout == LayoutClock::now() && k->destroyAt == DestroyClock::now() &&
        k->screenW == Screen::width() && k->screenH == Screen::height() &&
        (!k->canvas || k->canvas->size() == k->canvasSize))
        return k;
    return Placed(false);
}

std::array<Vec2, 4> RectTransform::ScreenCornersOf(const GameObject* go) {
    if (!go) return {};
    if (const RectTransform* rt = go->GetComponent<RectTransform>())
        if (Placement* k = rt->Placed(true)) {
            if (!k->cornersKept) {
                k->corners = CornersOf(go, k->local);
                k->cornersKept = true;
            }
            return k->corners;
        }
    if (Canvas* c = RootCanvasOf(go)) c->PlaceOnScreen();
    return CornersOf(go, LocalRectOf(go));
}

bool RectTransform::ScreenPointInside(const GameObject* go, Vec2 p) {
    return ScreenPointInside(go, p, nullptr);
}

bool RectTransform::ScreenPointInside(const GameObject* go, Vec2 p, const Canvas* placed) {
    if (!go) return false;
    // Every widget is asked on every press: the kept placement saves the walks up the tree.
    if (const RectTransform* rt = go->GetComponent<RectTransform>())
        if (Placement* k = rt->Placed(true, placed)) {
            if (k->SurelyOutside(p)) return false;
            if (!k->zKept) {
                k->z = go->transform()->position().z;
                k->zKept = true;
            }
            Vec3 local = k->ToLocal({p.x, p.y, k->z});
            return k->local.Contains({local.x, local.y});
        }
    if (Canvas* c = RootCanvasOf(go); c && c != placed) c->PlaceOnScreen();
    Vec3 local = go->transform()->InverseTransformPoint({p.x, p.y, go->transform()->position().z});
    return LocalRectOf(go).Contains({local.x, local.y});
}

Rect RectTransform::ScreenRectOf(const GameObject* go) {
    auto c = ScreenCornersOf(go);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::canvasRect() const {
    Rect s = screenRect();
    Canvas* c = RootCanvasOf(gameObject());
    float f = c ? c->scaleFactor() : 1.0f;
    return {s.x / f, s.y / f, s.width / f, s.height / f};
}

}  // namespace engine
