#include "foundation/GameContext.h"

#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/time/Time.h"
#include "foundation/CarManager.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/ResManager.h"
#include "foundation/SetManager.h"

void GameContext::Awake() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);

    // A scene loaded later brings its own boot object; the first one stays in charge.
    if (gameContext && gameContext.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    gameContext = this;

    if (connectHost) connectHost();

    // Managers are created only where missing, so a boot object that arrives
    // with a later scene never resets the profile, settings, cars, maps or run.
    if (!CarManager::Instance) new CarManager(static_cast<int>(carModels.size()));
    if (!PlayerManager::Instance) new PlayerManager();
    if (!SetManager::Instance) new SetManager();
    if (!MapManager::Instance) new MapManager();
    if (createSessionManager) createSessionManager();
    if (!ResManager::Instance) new ResManager();

    engine::Time::SetTimeScale(1.0f);
}

void GameContext::ResetForTests() {
    gameContext.reset();
    if (disconnectHost) disconnectHost();
}
