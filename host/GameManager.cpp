#include "host/GameManager.h"

#include <utility>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "host/AdsFromResume.h"
#include "host/AdsManager.h"
#include "host/DesktopPages.h"
#include "host/GameImp.h"
#include "host/GameQn.h"
#include "host/LogsQn.h"

namespace {
std::shared_ptr<HostServices>& Services() {
    static std::shared_ptr<HostServices> services = std::make_shared<HostServices>();
    return services;
}

// The desktop shows pages in the browser; test mode opens nothing at all.
bool DesktopOpensPages() {
    return engine::Application::isDesktop() && !GameManager::bTestMode;
}
}  // namespace

bool GameManager::HostAbsent() {
    return engine::Application::isDesktop() || bTestMode || !Host().Present();
}

void GameManager::SetHostServices(std::shared_ptr<HostServices> services) {
    Services() = services ? std::move(services) : std::make_shared<HostServices>();
}

HostServices& GameManager::Host() {
    return *Services();
}

void GameManager::RateGame() {
    if (HostAbsent()) {
        if (DesktopOpensPages()) DesktopPages::OpenStorePage(GameQn::packageName);
        return;
    }
    AdsManager::SetResumeAd(false);
    Host().RateGame();
}

void GameManager::ShareOther() {
    if (HostAbsent()) {
        // No share sheet on the desktop: show the page a share would point to.
        if (DesktopOpensPages()) DesktopPages::OpenStorePage(GameQn::packageName);
        return;
    }
    AdsManager::SetResumeAd(false);
    Host().ShareOther();
}

void GameManager::OpenDownload(const std::string& pName) {
    if (HostAbsent()) {
        if (DesktopOpensPages()) DesktopPages::OpenStorePage(pName);
        return;
    }
    AdsManager::SetResumeAd(false);
    Host().OpenDownload(pName);
}

void GameManager::ShowLeaderboardsRequested() {
    if (HostAbsent()) return;
    AdsManager::SetResumeAd(false);
    Host().ShowLeaderboardsRequested();
}

void GameManager::ShowAchievementsRequested() {
    if (HostAbsent()) return;
    AdsManager::SetResumeAd(false);
    Host().ShowAchievementsRequested();
}

void GameManager::submitScore(const std::string& lbItem, long long score) {
    if (HostAbsent()) {
        engine::Debug::Log("submitScore:{}", score);
        return;
    }
    Host().submitScore(lbItem, score);
}

void GameManager::unlockAchievement(const std::string& amItem) {
    if (HostAbsent()) return;
    Host().unlockAchievement(amItem);
}

void GameManager::SetPackage(const std::string& pn) {
    GameQn::packageName = pn;
}

const std::string& GameManager::PackageName() {
    return GameQn::packageName;
}

void GameManager::SetGameState(GameStateQn gs) {
    GameQn::gameState = gs;
}

void GameManager::Notify(GameStateQn state, const char* tag, std::function<void()> action,
                         bool noAdQnRequest) {
    GameQn::gameState = state;
    engine::Debug::Log("{}", tag);
    if (HostAbsent()) {
        if (action) action();
        return;
    }
    // Neither request carries the house ad; leaving the game goes through the
    // request made for the exit and more-games screens.
    if (noAdQnRequest)
        AdsManager::ShowFullAdsNoAdQn(std::move(action));
    else
        AdsManager::ShowFullAds(std::move(action), true);
}

void GameManager::GameStart() {
    GameQn::gameState = GameStateQn::MENU;
    engine::Debug::Log("Qn++GameStart");
}

void GameManager::LoadGame(std::function<void()> action) {
    Notify(GameStateQn::GAMEPLAY, "Qn++LoadGame", std::move(action), false);
}

void GameManager::GamePause(std::function<void()> action) {
    Notify(GameStateQn::PAUSE, "Qn++GamePause", std::move(action), false);
}

void GameManager::GameOver(std::function<void()> action) {
    Notify(GameStateQn::GAMEOVER, "Qn++GameOver", std::move(action), false);
}

void GameManager::BackMenu(std::function<void()> action) {
    Notify(GameStateQn::MENU, "Qn++ExitMenu", std::move(action), false);
}

void GameManager::ExitGame(std::function<void()> action) {
    Notify(GameStateQn::EXIT, "Qn++ExitGame", std::move(action), true);
}

void GameManager::MoreGame(std::function<void()> action) {
    Notify(GameStateQn::MORE, "Qn++MoreGame", std::move(action), true);
}

void GameManager::OpenPrivateURL() {
    if (HostAbsent()) {
        LogsQn::Log("OpenPrivateURL");
        if (DesktopOpensPages()) DesktopPages::OpenPrivacyPolicy();
        return;
    }
    Host().OpenPrivateURL();
}

void GameManager::ResetForTests() {
    bTestMode = false;
    SetHostServices(nullptr);
    GameQn::ResetForTests();
    AdsFromResume::ResetForTests();
    DesktopPages::ResetForTests();
    LogsQn::ResetForTests();
    GameImp::SetScreens(nullptr);
}
