#include "host/GameImp.h"

#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "foundation/PlayerManager.h"
#include "host/AdsManager.h"
#include "screens/popups/TipViewPresenter.h"
#include "session/GameMgr.h"

namespace {
std::shared_ptr<RewardScreens>& ScreensSlot() {
    static std::shared_ptr<RewardScreens> screens = std::make_shared<RewardScreens>();
    return screens;
}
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
    if (TipViewPresenter* tip = TipViewPresenter::Instance.get())
        tip->UpdateTipMessage("Got " + std::to_string(RewardCoins) + " Coins.");
    screens->UpdateGarageCoins();
    screens->UpdateMapCoins();
}
