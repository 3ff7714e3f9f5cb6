/*
 * Decides once, at Start, by a substring match, and deactivates the whole object, not one
 * component.
 */
#include "session/MenuCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/SceneName.h"

void MenuCamera::Start() {
    if (engine::SceneManager::GetActiveScene().name().find(SceneName::Garage) != std::string::npos)
        gameObject()->SetActive(false);
}
