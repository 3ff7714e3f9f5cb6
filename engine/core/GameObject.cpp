/*
 * Builds and frees the nodes of the scene graph and searches them by name or tag. A new object is
 * linked to its owner first, then stamped on the HierarchyClock and registered with the world.
 * Searches walk the loaded scenes' roots depth first, parents before children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    // The transform is made by hand as the first component, without Attach, so Create has to
    // register it with the world.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->typeId_ = Component::TypeIdOf<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then our own components (the transform last).
    children_.clear();
    // Popping from the back frees components in reverse order of adding, so each can still reach
    // the transform while it is destroyed.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = World::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->scene_ = p->scene_;
        // activeSelf_ starts true, so the parent's state alone decides whether the new object is
        // active.
        go->activeInHierarchy_ = p->activeInHierarchy_;
        p->children_.push_back(std::move(owned));
    } else {
        Scene* s = w->activeScene();
        go->scene_ = s;
        s->roots_.push_back(std::move(owned));
    }
    NoteTreeChange(go, HierarchyClock::Tick());
    w->Register(go->transform_);
    w->NoteCreated(go);
    return go;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    World::Current()->UpdateActive(this, parentActive);
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint32_t hooks, std::uint32_t typeId) {
    Component* raw = c.get();
    // The component's constructor has already run by now, so it saw a null gameObject().
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    raw->typeId_ = typeId;
    componentHooks_ |= hooks;
    components_.push_back(std::move(c));
    NoteTreeChange(this, HierarchyClock::Tick());
    World* w = World::Current();
    w->Register(raw);
    // During a build the object is only noted, so hooks wait until the build ends; otherwise the
    // component is refreshed at once.
    if (w->building())
        w->NoteCreated(this);
    else
        w->RefreshComponent(raw);
}

namespace {
template <typename Pred>
GameObject* FindFirst(GameObject* go, Pred& pred) {
    // An inactive or dying object hides its whole subtree, so the walk stops here.
    if (!go->activeInHierarchy() || go->IsDestroying()) return nullptr;
    if (pred(go)) return go;
    for (auto& ch : go->children())
        if (GameObject* r = FindFirst(ch.get(), pred)) return r;
    return nullptr;
}
template <typename Pred>
void FindAll(GameObject* go, Pred& pred, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (pred(go)) out.push_back(go);
    for (auto& ch : go->children())
        FindAll(ch.get(), pred, out);
}
template <typename Pred>
GameObject* FindInWorld(Pred pred) {
    for (Scene* s : World::Current()->loadedScenes())
        for (auto& r : s->roots())
            if (GameObject* g = FindFirst(r.get(), pred)) return g;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view n) {
    return FindInWorld([&](GameObject* g) { return g->name == n; });
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    return FindInWorld([&](GameObject* g) { return g->tag == t; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    auto pred = [&](GameObject* g) { return g->tag == t; };
    for (Scene* s : World::Current()->loadedScenes())
        for (auto& r : s->roots())
            FindAll(r.get(), pred, out);
    return out;
}

// Defined here because freeing the roots needs the complete GameObject type.
Scene::~Scene() = default;

}  // namespace engine
