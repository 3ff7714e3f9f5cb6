/*
 * Registers the first object to wake as the survivor and destroys later ones.
 */
#include "foundation/LoadLevelUnDestroy.h"

#include "engine/core/SceneManager.h"

void LoadLevelUnDestroy::Awake() {
    if (Instance) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = gameObject();
    engine::DontDestroyOnLoad(gameObject());
}
