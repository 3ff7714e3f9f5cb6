#include "host/GameImp.h"

#include <memory>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "foundation/GameContext.h"
#include "foundation/PlayerManager.h"
#include "host/AdsManager.h"
#include "host/GameManager.h"
#include "session/GameMgr.h"

namespace {
std::shared_ptr<RewardScreens>& ScreensSlot() {
    static std::shared_ptr<RewardScreens> screens = std::make_shared<RewardScreens>();
    return screens;
}

GameImp::TipLine& TipSlot() {
    static GameImp::TipLine tip;
    return tip;
}

// The installed reward handler; it lives as long as the process.
std::unique_ptr<GameImp>& RewardHandler() {
    static std::unique_ptr<GameImp> handler;
    return handler;
}

// The boot object connects the bridge through these hooks. GameContext.h is
// included above, so its hooks are initialised before this assignment runs.
const bool kBootHooksInstalled = [] {
    GameContext::connectHost = [] {
        GameManager::SetPackage(GameContext::PackageId);
        auto handler = std::make_unique<GameImp>();
        GameInterface::SetInterface(handler.get());
        RewardHandler() = std::move(handler);
    };
    GameContext::disconnectHost = [] {
        GameInterface::SetInterface(nullptr);
        RewardHandler().reset();
    };
    return true;
}();
}  // namespace

GameImp::~GameImp() {
    // Never leave the bridge pointing at a freed handler.
    if (gameInterface == this) SetInterface(nullptr);
}

void GameImp::SetScreens(std::shared_ptr<RewardScreens> screens) {
    ScreensSlot() = screens ? std::move(screens) : std::make_shared<RewardScreens>();
}

RewardScreens& GameImp::Screens() {
    return *ScreensSlot();
}

void GameImp::SetTip(TipLine tip) {
    TipSlot() = std::move(tip);
}

void GameImp::Reward(const std::string& rewardItem) {
    // Hold the screens for the whole call: a screen may swap them meanwhile.
    std::shared_ptr<RewardScreens> screens = ScreensSlot();
    auto* world = engine::World::Current();
    bool inMenu =
        world && world->activeScene() && engine::SceneManager::GetActiveScene().name() == MenuScene;
    if (!inMenu) {
        // The crashed run goes on from where it stopped.
        AdsManager::HideBanner();
        screens->ShowGameInfo();
        screens->ShowGameControl();
        screens->HideOver();
        if (GameMgr::Instance) GameMgr::Instance->CotinueGame();
        return;
    }
    if (!PlayerManager::Instance) {
        engine::Debug::LogError("GameImp: reward of {} coins dropped, no player profile",
                                RewardCoins);
        return;
    }
    PlayerManager::Instance->AddCoins(RewardCoins);
    if (const TipLine& tip = TipSlot()) tip("Got " + std::to_string(RewardCoins) + " Coins.");
    screens->UpdateGarageCoins();
    screens->UpdateMapCoins();
}
