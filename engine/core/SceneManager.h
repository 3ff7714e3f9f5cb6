#pragma once
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

/// Scene loading as the game sees it. Loads are deferred to the end of the
/// current frame; objects marked with DontDestroyOnLoad survive them.
class SceneManager {
public:
    static void AddScene(const std::string& name, int buildIndex, SceneBuilder builder) {
        World::Current()->RegisterScene(name, buildIndex, std::move(builder));
    }
    static bool LoadScene(const std::string& name) { return World::Current()->RequestLoad(name); }
    static bool LoadScene(int buildIndex) { return World::Current()->RequestLoad(buildIndex); }
    static Scene& GetActiveScene() { return *World::Current()->activeScene(); }
    static int sceneCountInBuildSettings() { return World::Current()->sceneCountInBuild(); }
    static void AddSceneLoadedListener(std::function<void(Scene&)> fn) {
        World::Current()->AddSceneLoadedListener(std::move(fn));
    }
};

/// Keeps a root object (and its children) alive across scene loads.
inline void DontDestroyOnLoad(GameObject* go) {
    World::Current()->DontDestroyOnLoad(go);
}

/// Destroys the object (with its children) at the end of the frame, or after
/// delay seconds of game time.
inline void Destroy(GameObject* go, float delay = 0.0f) {
    World::Current()->Destroy(go, delay);
}
inline void Destroy(Component* c, float delay = 0.0f) {
    World::Current()->Destroy(c, delay);
}

}  // namespace engine
