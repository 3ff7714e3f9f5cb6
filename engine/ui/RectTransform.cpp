#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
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

}  // namespace

// ---------------------------------------------------------------- layout

Rect RectTransform::LocalRectOf(const GameObject* go) {
    if (!go) return {};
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
    SyncLayout();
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
    Relayout();
}

void RectTransform::SetPivot(Vec2 v) {
    SyncLayout();
    pivot_ = v;
    Relayout();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    SyncLayout();
    sizeDelta_ = v;
    Relayout();
}

void RectTransform::Set(Vec2 min, Vec2 max, Vec2 pivot, Vec2 pos, Vec2 size) {
    SyncLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    pivot_ = pivot;
    sizeDelta_ = size;
    SetAnchoredPosition(pos);
    Relayout();
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

// ---------------------------------------------------------------- screen

std::array<Vec2, 4> RectTransform::ScreenCornersOf(const GameObject* go) {
    std::array<Vec2, 4> out{};
    if (!go) return out;
    if (Canvas* c = RootCanvasOf(go)) c->PlaceOnScreen();
    Rect r = LocalRectOf(go);
    const Transform* t = go->transform();
    out[0] = XY(t->TransformPoint({r.xMin(), r.yMin(), 0}));
    out[1] = XY(t->TransformPoint({r.xMin(), r.yMax(), 0}));
    out[2] = XY(t->TransformPoint({r.xMax(), r.yMax(), 0}));
    out[3] = XY(t->TransformPoint({r.xMax(), r.yMin(), 0}));
    return out;
}

bool RectTransform::ScreenPointInside(const GameObject* go, Vec2 p) {
    if (!go) return false;
    if (Canvas* c = RootCanvasOf(go)) c->PlaceOnScreen();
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
