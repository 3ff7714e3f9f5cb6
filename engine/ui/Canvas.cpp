#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

/// Writes v unless the value holds exactly v already, bit for bit.
template <typename T>
void WriteIfNew(Tracked<T>& value, const T& v) {
    if (std::memcmp(&value.get(), &v, sizeof(T)) != 0) value = v;
}

}  // namespace

float Canvas::WorkOutScaleFactor() const {
    const int sw = Screen::width(), sh = Screen::height();
    float w = static_cast<float>(sw);
    float h = static_cast<float>(sh);
    float s = 1.0f;
    if (!(referenceResolution.x <= 0 || referenceResolution.y <= 0)) {
        float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        float lw = std::log2(w / referenceResolution.x);
        float lh = std::log2(h / referenceResolution.y);
        s = std::exp2(lw + (lh - lw) * m);
    }
    scaledW_ = sw;
    scaledH_ = sh;
    scaledReference_ = referenceResolution;
    scaledMatch_ = matchWidthOrHeight;
    scale_ = s;
    return s;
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

void Canvas::Place() {
    GameObject* go = gameObject();
    if (!go) return;
    Transform* t = go->transform();
    Transform* parent = t->parent();
    int w = Screen::width(), h = Screen::height();
    float s = scaleFactor();
    // A canvas that nothing moved since it was placed for this screen is
    // where it should be (below another object: nothing on its chain up).
    if (!parent && t->poseChangedAt() == placedPoseAt_ && w == placedW_ && h == placedH_ &&
        s == placedScale_)
        return;
    if (parent && ChainNow(w, h, s) == placedUnder_) return;
    if (parent && !isRootCanvas()) {
        rootCanvas()->PlaceOnScreen();
        return;
    }
    Vec3 centre{w / 2.0f, h / 2.0f, 0};
    // Every hit test comes through here: what is already in place is not
    // written again, so that the canvas's pose stamps tell the places kept
    // below it whether anything moved.
    if (!parent) {
        if (t->localPosition != centre) t->localPosition = centre;
        if (!(t->localRotation == Quat::identity())) t->localRotation = Quat::identity();
        WriteIfNew(t->localScale, Vec3{s, s, 1});
    } else {
        Vec3 ps = parent->lossyScale();
        if (t->position() != centre) t->SetPosition(centre);
        WriteIfNew(t->localRotation, t->LocalRotationFor(Quat::identity()));
        WriteIfNew(t->localScale, Vec3{ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s,
                                       ps.z != 0 ? 1 / ps.z : 1});
        placedUnder_ = ChainNow(w, h, s);
    }
    if (w != placedW_ || h != placedH_ || s != placedScale_) {
        // A new screen size moves everything anchored to the canvas's edges.
        placedW_ = w;
        placedH_ = h;
        placedScale_ = s;
        for (RectTransform* rt : gameObject()->GetComponentsInChildren<RectTransform>(true))
            rt->SyncLayout();
    }
    placedPoseAt_ = parent ? 0 : t->poseChangedAt();
}

Canvas::Chain Canvas::ChainNow(int w, int h, float s) const {
    // A write anywhere on the chain takes a newer stamp than all before it.
    Chain now{w, h, s};
    for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
        now.poseAt = std::max(now.poseAt, g->transform()->poseChangedAt());
        now.root = g;
    }
    now.treeAt = now.root->treeChangedAt();
    return now;
}

void Canvas::UpdateLayout() {
    if (!gameObject()) return;
    PlaceOnScreen();
    if (!rectsListed_ || rectsListedAt_ != gameObject()->treeChangedAt()) {
        rects_ = gameObject()->GetComponentsInChildren<RectTransform>(true);
        rectsListedAt_ = gameObject()->treeChangedAt();
        rectsListed_ = true;
    }
    for (RectTransform* rt : rects_)
        rt->SyncLayout();
}

const std::vector<Canvas::Drawn>& Canvas::drawList() const {
    // Only a change below this canvas can change the list.
    const std::uint64_t at = gameObject() ? gameObject()->treeChangedAt() : 0;
    if (listed_ && listedAt_ == at) return drawList_;
    drawList_.clear();
    guards_.clear();
    guardsFrom_.assign(1, 0);
    if (const GameObject* go = gameObject()) List(go);
    listedAt_ = at;
    listed_ = true;
    return drawList_;
}

void Canvas::List(const GameObject* go) const {
    // The order GetComponentsInChildren<Graphic>(true) gives: the object's
    // own graphics (those not going away), then its children's, depth first.
    const auto start = static_cast<std::uint32_t>(drawList_.size());
    for (auto& c : go->components())
        if (Component::IsA<Graphic>(c.get()) && !c->IsDestroying()) {
            drawList_.push_back({static_cast<Graphic*>(c.get()), go->GetComponent<Dropdown>()});
            guardsFrom_.push_back(static_cast<std::uint32_t>(guards_.size()));
        }
    for (auto& child : go->children())
        List(child.get());
    // The canvas's own object needs no guard: an inactive canvas is not walked.
    const auto end = static_cast<std::uint32_t>(drawList_.size());
    if (go != gameObject() && end > start) {
        guards_.push_back({go, start});
        guardsFrom_.back() = static_cast<std::uint32_t>(guards_.size());
    }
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
