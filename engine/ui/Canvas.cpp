#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

/// Position of an object in the loaded scenes, for ordering: the scene first
/// (the active one before the kept one), then the sibling index at each level.
std::vector<int> HierarchyKey(const GameObject* go) {
    std::vector<int> key;
    for (const GameObject* g = go; g; g = g->parentObject())
        key.push_back(g->transform()->GetSiblingIndex());
    int scene = 0;
    if (World* w = World::Current()) {
        auto scenes = w->loadedScenes();
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i] == go->scene()) scene = static_cast<int>(i);
    }
    key.push_back(scene);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(w / referenceResolution.x);
    float lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject() ? gameObject()->parentObject() : nullptr; g;
         g = g->parentObject())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (GameObject* g = gameObject() ? gameObject()->parentObject() : nullptr; g;
         g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::PlaceOnScreen() {
    if (!gameObject()) return;
    if (!isRootCanvas()) {
        rootCanvas()->PlaceOnScreen();
        return;
    }
    int w = Screen::width(), h = Screen::height();
    float s = scaleFactor();
    Transform* t = transform();
    Transform* parent = t->parent();
    Vec3 centre{w / 2.0f, h / 2.0f, 0};
    if (!parent) {
        // The common case, checked cheaply since every hit test comes through here.
        if (t->localPosition != centre) t->localPosition = centre;
        if (!(t->localRotation == Quat::identity())) t->localRotation = Quat::identity();
        t->localScale = {s, s, 1};
    } else {
        Vec3 ps = parent->lossyScale();
        if (t->position() != centre) t->SetPosition(centre);
        t->SetRotation(Quat::identity());
        t->localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s,
                         ps.z != 0 ? 1 / ps.z : 1};
    }
    if (w != placedW_ || h != placedH_ || s != placedScale_) {
        // A new screen size moves everything anchored to the canvas's edges.
        placedW_ = w;
        placedH_ = h;
        placedScale_ = s;
        for (RectTransform* rt : gameObject()->GetComponentsInChildren<RectTransform>(true))
            rt->SyncLayout();
    }
}

void Canvas::UpdateLayout() {
    if (!gameObject()) return;
    PlaceOnScreen();
    if (!rectsListed_ || rectsListedAt_ != HierarchyClock::now()) {
        rects_ = gameObject()->GetComponentsInChildren<RectTransform>(true);
        rectsListedAt_ = HierarchyClock::now();
        rectsListed_ = true;
    }
    for (RectTransform* rt : rects_)
        rt->SyncLayout();
}

const std::vector<Canvas::Drawn>& Canvas::drawList() const {
    if (listed_ && listedAt_ == HierarchyClock::now()) return drawList_;
    drawList_.clear();
    if (gameObject())
        for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
            drawList_.push_back({g, g->gameObject()->GetComponent<Dropdown>()});
    listedAt_ = HierarchyClock::now();
    listed_ = true;
    return drawList_;
}

bool Canvas::Shown(const Graphic* g) {
    return g->enabled() && g->gameObject()->activeInHierarchy() && !g->IsDestroying();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (const Drawn& d : drawList())
        if (Shown(d.graphic)) out.push_back(d.graphic);
    return out;
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    static const std::vector<Canvas*> none;
    EventSystem* es = EventSystem::Current();
    return es ? es->SortedCanvases() : none;
}

std::vector<Canvas*> Canvas::SortCanvases(const std::vector<Canvas*>& registered) {
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    for (Canvas* c : registered)
        if (!c->IsDestroying() && c->isRootCanvas())
            keyed.emplace_back(c, HierarchyKey(c->gameObject()));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& k : keyed)
        out.push_back(k.first);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : ActiveCanvases())
        c->UpdateLayout();
}

Canvas::~Canvas() {
    if (EventSystem* es = EventSystem::Current()) es->RemoveCanvas(this);
}

void Canvas::OnEnable() {
    if (EventSystem* es = EventSystem::Current()) es->AddCanvas(this);
    PlaceOnScreen();
}

void Canvas::OnDisable() {
    if (EventSystem* es = EventSystem::Current()) es->RemoveCanvas(this);
}

}  // namespace engine
