#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;

/// Builds the content of a scene into the (already active) scene.
using SceneBuilder = std::function<void()>;

/// The object registry behind the scene graph: scenes and their roots, the
/// lifecycle of components (Awake, OnEnable, Start, OnDisable, OnDestroy),
/// the per-frame hook lists, deferred destroys and deferred scene loads.
/// One world is current at a time (the engine's).
class World {
public:
    World();
    ~World();
    static World* Current() { return current_; }
    static void SetCurrent(World* w) { current_ = w; }

    // --- scenes ---
    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::string SceneNameByIndex(int buildIndex) const;
    int sceneCountInBuild() const;
    /// Asks for a scene load at the end of the frame; false if the name is unknown.
    bool RequestLoad(const std::string& name);
    bool RequestLoad(int buildIndex);
    bool HasPendingLoad() const { return !pendingLoad_.empty(); }
    /// Replaces the active scene now (used at start-up and by the end-of-frame step).
    bool LoadNow(const std::string& name);
    void ProcessPendingLoad();
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    void DontDestroyOnLoad(GameObject* go);
    void AddSceneLoadedListener(std::function<void(Scene&)> fn) {
        sceneLoaded_.push_back(std::move(fn));
    }

    // --- building ---
    /// While a build is open, Awake/OnEnable wait until the outermost build ends.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void NoteCreated(GameObject* go);

    // --- lifecycle ---
    void Register(Component* c);
    void Unregister(Component* c);
    /// Brings a component's callbacks in line with its enabled/active state.
    void RefreshComponent(Component* c);
    /// Applies a change of active-in-hierarchy to an object and its descendants.
    void UpdateActive(GameObject* go, bool parentActive);
    void RunStarts();
    void RunHook(Component::Hook hook);

    // --- destruction ---
    void Destroy(GameObject* go, float delay = 0.0f);
    void Destroy(Component* c, float delay = 0.0f);
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    /// Frees everything asked for this frame (and delayed destroys that are due).
    void ProcessDestroys(double gameTime);
    /// Game time used to schedule delayed destroys.
    void SetNow(double gameTime) { now_ = gameTime; }

    std::vector<Scene*> loadedScenes() const;
    /// Calls fn for every component of every loaded object, in hierarchy order.
    void ForEachComponent(const std::function<void(Component*)>& fn) const;
    std::size_t componentCount() const;

private:
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct PendingDestroy {
        Weak<Object> target;
        bool isObject;
        double due;
    };
    void CompactHookLists();
    void ReleaseTree(GameObject* go);
    void RefreshTree(GameObject* go);
    void UnloadScene(Scene* s);

    static World* current_;
    std::vector<SceneEntry> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    int buildDepth_ = 0;
    std::vector<Weak<GameObject>> builtObjects_;
    std::array<std::vector<Component*>, 4> hookLists_;
    bool hooksDirty_ = false;
    std::vector<Weak<Component>> pendingStarts_;
    std::vector<PendingDestroy> destroyQueue_;
    double now_ = 0;
    std::size_t components_ = 0;
};

}  // namespace engine
