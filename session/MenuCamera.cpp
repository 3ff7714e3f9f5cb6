#include "session/MenuCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void MenuCamera::Start() {
    if (engine::SceneManager::GetActiveScene().name().find("Garage") != std::string::npos)
        gameObject()->SetActive(false);
}
