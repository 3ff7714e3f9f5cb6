/*
 * Hides all level objects, then shows the one matching the profile's curLevel; without a profile
 * everything stays hidden.
 */
#include "foundation/LevelLoader.h"

#include "engine/log/Debug.h"
#include "foundation/PlayerManager.h"

void LevelLoader::Start() {
    for (auto& level : Levels)
        if (engine::GameObject* go = level.get()) go->SetActive(false);
    if (!PlayerManager::Instance) {
        engine::Debug::LogWarning("LevelLoader: no player profile; no level shown");
        return;
    }
    // Levels count from 1, so curLevel 1 picks Levels[0] and 0 shows nothing.
    const int index = PlayerManager::Instance->player.curLevel - 1;
    if (index < 0 || index >= static_cast<int>(Levels.size())) return;
    if (engine::GameObject* go = Levels[index].get()) go->SetActive(true);
}
