/*
 * The first object to wake becomes Instance; a later copy switches itself off and is destroyed
 * instead.
 */
#include "host/LoadLevelUnDestroyQn.h"

#include "engine/core/SceneManager.h"

void LoadLevelUnDestroyQn::Awake() {
    if (Instance && Instance.get() != gameObject()) {
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    Instance = gameObject();
    engine::DontDestroyOnLoad(gameObject());
}
