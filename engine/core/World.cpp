/*
 * Runs the scene graph: it loads and unloads scenes, drives component callbacks from Awake to
 * OnDestroy, calls the per-frame hooks and frees what was destroyed. Callbacks can re-enter the
 * world, so the code sets flags before calling out, walks lists by index and moves a queue aside
 * before working through it. New objects pass through NoteCreated and, during a build, wait for
 * EndBuild; RefreshComponent then wakes and enables their components and queues each Start for
 * RunStarts. RunHook skips components that have not started, so RunStarts has to come first.
 * Destroy queues its target, and ProcessDestroys hands it to DestroyImmediate when due.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/coroutine/DelayedCalls.h"
#include "engine/log/Debug.h"

namespace engine {

World* World::current_ = nullptr;

namespace {
// The position in this table is the index into hookLists_. Register and Unregister use the table
// while RunHook uses HookIndex, so both must keep the same order.
constexpr Component::Hook kHooks[4] = {Component::kFixedUpdate, Component::kUpdate,
                                       Component::kLateUpdate, Component::kOnGUI};
int HookIndex(Component::Hook h) {
    switch (h) {
        case Component::kFixedUpdate:
            return 0;
        case Component::kUpdate:
            return 1;
        case Component::kLateUpdate:
            return 2;
        case Component::kOnGUI:
            return 3;
        default:  // physics callbacks have no per-frame list
            return 1;
    }
}
}  // namespace

// Both scenes exist from the start, so LoadNow finds a scene to unload even on the first load.
World::World()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

World::~World() {
    World* prev = current_;
    current_ = this;
    // Free objects while this world is current so components unregister here.
    if (active_) UnloadScene(active_.get());
    if (persistent_) UnloadScene(persistent_.get());
    // If this world was current, no world is current afterwards; otherwise the previous one is put
    // back.
    current_ = prev == this ? nullptr : prev;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    // Names are unique: registering one again replaces its index and builder in place and keeps
    // its position in the list.
    for (auto& s : scenes_)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    scenes_.push_back({name, buildIndex, std::move(builder)});
}

bool World::HasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == name; });
}

// When two entries share an index, the one registered first wins.
std::string World::SceneNameByIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return s.name;
    return {};
}

int World::sceneCountInBuild() const {
    return static_cast<int>(scenes_.size());
}

bool World::RequestLoad(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("LoadScene: no scene named '{}'", name);
        return false;
    }
    // A later valid request overwrites this one, while a failed request leaves an earlier one
    // standing.
    pendingLoad_ = name;
    return true;
}

bool World::RequestLoad(int buildIndex) {
    std::string n = SceneNameByIndex(buildIndex);
    if (n.empty()) {
        Debug::LogError("LoadScene: no scene with build index {}", buildIndex);
        return false;
    }
    pendingLoad_ = n;
    return true;
}

void World::ProcessPendingLoad() {
    if (pendingLoad_.empty()) return;
    // The request is taken out before the load, so a RequestLoad made by the builder or a callback
    // survives until the next call.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    LoadNow(name);
}

void World::UnloadScene(Scene* s) {
    // Everything in the scene is going: mark it all first, so the objects
    // freed early do not make the ones still waiting react (contact exits,
    // zone bookkeeping) during the teardown.
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->MarkDestroying();
        for (auto& c : g->components_)
            c->MarkDestroying();
        for (auto& ch : g->children_)
            mark(ch.get());
    };
    for (auto& r : s->roots_)
        mark(r.get());
    // DestroyImmediate removes the root from roots_, so front() is read anew on each turn;
    // callbacks may remove other roots in between.
    while (!s->roots_.empty())
        DestroyImmediate(s->roots_.front().get());
}

bool World::LoadNow(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == name; });
    if (it == scenes_.end()) {
        Debug::LogError("LoadScene: no scene named '{}'", name);
        return false;
    }
    // The old scene's objects are freed before the new ones are built. Objects held by persistent_
    // are left alone.
    UnloadScene(active_.get());
    active_ = std::make_unique<Scene>(it->name, it->buildIndex);
    SceneBuilder builder = it->builder;  // the builder may register scenes
    // Holding the build open lets the builder create the whole scene before the first Awake, so an
    // Awake can find objects created after its own.
    BeginBuild();
    if (builder) builder();
    EndBuild();
    // Runs over a copy, since a listener may add another one. Awake and OnEnable have run by now
    // unless an outer build is still open; Start waits for RunStarts.
    for (auto& fn : std::vector(sceneLoaded_))
        fn(*active_);
    return true;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works on root objects ('{}')", go->name);
        return;
    }
    if (go->scene_ == persistent_.get()) return;
    auto& roots = go->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == go; });
    if (it == roots.end()) return;
    // Ownership moves from one root list to the other without freeing the object, so pointers to
    // it stay valid.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    // DestroyImmediate finds the list that owns a root through scene_, so scene_ has to agree with
    // the list holding the object.
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
        g->scene_ = persistent_.get();
        for (auto& c : g->children_)
            setScene(c.get());
    };
    setScene(go);
    persistent_->roots_.push_back(std::move(owned));
    GameObject::NoteTreeChange(go, HierarchyClock::Tick());
}

std::vector<Scene*> World::loadedScenes() const {
    return {active_.get(), persistent_.get()};
}

namespace {
// fn may destroy the object or add components, so the weak reference is tested before each access
// and the sizes are read again on each turn.
void VisitComponents(GameObject* go, const std::function<void(Component*)>& fn) {
    Weak<GameObject> keep(go);
    for (std::size_t i = 0; keep && i < go->components().size(); ++i)
        fn(go->components()[i].get());
    for (std::size_t i = 0; keep && i < go->children().size(); ++i)
        VisitComponents(go->children()[i].get(), fn);
}
}  // namespace

void World::ForEachComponent(const std::function<void(Component*)>& fn) const {
    for (Scene* s : loadedScenes())
        for (std::size_t i = 0; i < s->roots().size(); ++i)
            VisitComponents(s->roots()[i].get(), fn);
}

// ---------------------------------------------------------------- building

void World::NoteCreated(GameObject* go) {
    // Objects made during a build wait for EndBuild, when their neighbours exist too; others are
    // refreshed at once.
    if (buildDepth_ > 0)
        builtObjects_.emplace_back(go);
    else
        RefreshTree(go);
}

void World::EndBuild() {
    if (buildDepth_ <= 0) return;
    // With two nested builds, the inner call takes the depth from 2 to 1 and returns here; the
    // outer one takes it to 0 and goes on.
    if (--buildDepth_ > 0) return;
    // Awake may open a build of its own and fill builtObjects_ again, so this batch is moved out
    // first. An object can be listed twice; the flags in RefreshComponent keep its callbacks from
    // repeating.
    auto built = std::move(builtObjects_);
    builtObjects_.clear();
    for (auto& w : built)
        if (GameObject* g = w.get()) RefreshTree(g);
}

// ---------------------------------------------------------------- lifecycle

void World::Register(Component* c) {
    ++components_;
    for (int i = 0; i < 4; ++i)
        if (c->hooks_ & kHooks[i]) hookLists_[i].push_back(c);
}

void World::Unregister(Component* c) {
    if (components_ > 0) --components_;
    for (int i = 0; i < 4; ++i) {
        // hooks_ must hold the same bits as in Register, or the entry would stay behind in its
        // list.
        if (!(c->hooks_ & kHooks[i])) continue;
        auto& l = hookLists_[i];
        // Newest components are the likeliest to go; search from the back.
        for (auto it = l.rbegin(); it != l.rend(); ++it)
            if (*it == c) {
                *it = nullptr;
                // RunHook may be walking this list by index, so the slot is only emptied here and
                // the list is shortened later.
                hooksDirty_ = true;
                break;
            }
    }
    if (auto* cs = CoroutineScheduler::Current()) cs->StopOwner(c);
    if (auto* dc = DelayedCalls::Current()) dc->CancelOwner(c);
}

void World::RefreshComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go) return;
    bool active = go->activeInHierarchy_ && !c->destroying_;
    // During a build nothing is woken: the object is noted and EndBuild comes back to it.
    // Disabling is not held back.
    if (active && buildDepth_ > 0) {
        builtObjects_.emplace_back(go);
        return;
    }
    // Awake depends on the object being active and not on enabled_, so a disabled component is
    // still awoken. The flag is set first because Awake can lead back into this method.
    if (active && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have deactivated or destroyed things.
        active = go->activeInHierarchy_ && !c->destroying_;
    }
    bool want = active && c->enabled_;
    if (want && !c->onEnabled_) {
        c->onEnabled_ = true;
        c->OnEnable();
        // started_ stays set when the component is disabled, so enabling it again does not repeat
        // Start. startQueued_ prevents a second entry when it is toggled before RunStarts.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.emplace_back(c);
        }
    } else if (!want && c->onEnabled_) {
        c->onEnabled_ = false;
        c->OnDisable();
    }
}

void World::RefreshTree(GameObject* go) {
    if (!go->activeInHierarchy_) return;
    for (std::size_t i = 0; i < go->components_.size(); ++i)
        RefreshComponent(go->components_[i].get());
    for (std::size_t i = 0; i < go->children_.size(); ++i)
        RefreshTree(go->children_[i].get());
}

void World::UpdateActive(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_;
    // An object whose own activeSelf_ is false stays inactive when its parent turns on, and its
    // subtree is left as it is.
    if (now == go->activeInHierarchy_) return;
    // RefreshComponent reads this flag, so it has to be written before the components are
    // refreshed.
    go->activeInHierarchy_ = now;
    if (now) {
        for (std::size_t i = 0; i < go->components_.size(); ++i)
            RefreshComponent(go->components_[i].get());
    } else {
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            RefreshComponent(c);
            // Deactivation ends the object's coroutines (disabling a component does not).
            if (auto* cs = CoroutineScheduler::Current()) cs->StopOwner(c);
        }
    }
    for (std::size_t i = 0; i < go->children_.size(); ++i)
        UpdateActive(go->children_[i].get(), now);
}

void World::RunStarts() {
    if (pendingStarts_.empty()) return;
    // Components enabled from within a Start go into the emptied queue and get their own Start in
    // the next call.
    auto list = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& w : list) {
        Component* c = w.get();
        if (!c) continue;
        // Cleared before the checks, so a component that is disabled right now can be queued again
        // when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled() || c->destroying_) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::RunHook(Component::Hook hook) {
    auto& l = hookLists_[HookIndex(hook)];
    // Components registered during the run lie beyond n and are first called in the next run. The
    // list may be reallocated meanwhile, hence the index instead of an iterator.
    std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = l[i];
        if (!c || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        switch (hook) {
            case Component::kFixedUpdate:
                c->FixedUpdate();
                break;
            case Component::kUpdate:
                c->Update();
                break;
            case Component::kLateUpdate:
                c->LateUpdate();
                break;
            case Component::kOnGUI:
                c->OnGUI();
                break;
            default:
                break;
        }
    }
    // Compacting shifts the slots, so it has to wait until the loop is over.
    if (hooksDirty_) CompactHookLists();
}

void World::CompactHookLists() {
    for (auto& l : hookLists_)
        l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
    hooksDirty_ = false;
}

std::size_t World::componentCount() const {
    return components_;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject* go, float delay) {
    if (!go || go->destroying_) return;
    // Without a delay the mark is set at once, though the memory is held until ProcessDestroys. A
    // delayed target stays unmarked, so a later call with a shorter delay can still overtake it.
    if (delay <= 0) go->MarkDestroying();
    // With now_ at 10, a delay of 2 is due at 12; a negative delay counts as 0.
    destroyQueue_.push_back({Weak<Object>(go), true, now_ + std::max(0.0f, delay)});
}

void World::Destroy(Component* c, float delay) {
    if (!c || c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogWarning("Destroy: a Transform cannot be destroyed on its own");
        return;
    }
    if (delay <= 0) c->MarkDestroying();
    destroyQueue_.push_back({Weak<Object>(c), false, now_ + std::max(0.0f, delay)});
}

void World::ReleaseTree(GameObject* go) {
    // Disable and notify bottom-up so children still see their parent in OnDestroy.
    for (std::size_t i = 0; i < go->children_.size(); ++i)
        ReleaseTree(go->children_[i].get());
    for (std::size_t i = go->components_.size(); i-- > 0;) {
        Component* c = go->components_[i].get();
        c->MarkDestroying();
        // Each flag is cleared before its callback, so a nested destroy does not make the same
        // call again.
        if (c->onEnabled_) {
            c->onEnabled_ = false;
            c->OnDisable();
        }
        // OnDestroy pairs with Awake: a component that was not awoken does not get it.
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
    go->MarkDestroying();
}

void World::DestroyImmediate(GameObject* go) {
    if (!go) return;
    Weak<GameObject> keep(go);
    ReleaseTree(go);
    if (!keep) return;  // a callback already freed it
    std::vector<std::unique_ptr<GameObject>>& owner =
        go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](auto& p) { return p.get() == go; });
    if (it == owner.end()) return;
    // The object leaves its owner's list before its destructor runs, so code reached from there
    // sees a list without it.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    owner.erase(it);
    doomed.reset();
}

void World::DestroyImmediate(Component* c) {
    if (!c || !c->gameObject_) return;
    GameObject* go = c->gameObject_;
    c->MarkDestroying();
    if (c->onEnabled_) {
        c->onEnabled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        comps.erase(it);
    }
}

void World::ProcessDestroys(double gameTime) {
    now_ = gameTime;
    if (destroyQueue_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // At a gameTime of 12, an entry due at 12 is taken and one due at 12.5 is kept.
    for (auto& d : destroyQueue_)
        (d.due <= gameTime ? due : later).push_back(d);
    // Destroys requested by the callbacks below join this new queue and are handled in the next
    // call, even those without a delay.
    destroyQueue_ = std::move(later);
    for (auto& d : due) {
        Object* o = d.target.get();
        // Two entries may name the same object, or a parent and its child; the later one then
        // finds its target gone.
        if (!o) continue;
        if (d.isObject)
            DestroyImmediate(static_cast<GameObject*>(o));
        else
            DestroyImmediate(static_cast<Component*>(o));
    }
}

}  // namespace engine
