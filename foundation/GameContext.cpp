#include "foundation/GameContext.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/time/Time.h"
#include "foundation/CarManager.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/ResManager.h"
#include "foundation/SetManager.h"
#include "host/GameImp.h"
#include "host/GameInterface.h"
#include "host/GameManager.h"

namespace {
// The installed reward handler; it lives as long as the process.
std::unique_ptr<GameImp>& RewardHandler() {
    static std::unique_ptr<GameImp> handler;
    return handler;
}
}  // namespace

void GameContext::Awake() {
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);

    // A scene loaded later brings its own boot object; the first one stays in charge.
    if (gameContext && gameContext.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    gameContext = this;

    GameManager::SetPackage(PackageId);

    auto handler = std::make_unique<GameImp>();
    GameInterface::SetInterface(handler.get());
    RewardHandler() = std::move(handler);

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
    GameInterface::SetInterface(nullptr);
    RewardHandler().reset();
}
