#include "foundation/MainMenu.h"

#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

void MainMenu::LoadLevel(const std::string& name) {
    if (Loading) Loading->SetActive(true);
    // An unknown scene is refused (and logged); the menu must not stay behind a
    // loading screen that never ends.
    if (!engine::SceneManager::LoadScene(name) && Loading) Loading->SetActive(false);
}

void MainMenu::Exit() {
    if (engine::Engine* e = engine::Engine::Get()) e->RequestQuit();
}
