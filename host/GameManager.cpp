/*
 * Passes the screens' requests on to the native host, or takes a short way out when HostAbsent
 * says there is none. Rating, sharing, store pages, leaderboards and the achievements screen
 * switch the resume ad off in AdsManager and then go to NativeCall. State changes that carry a
 * continuation meet in Notify, which records the state in GameQn and then either runs the
 * continuation or hands it to AdsManager.
 */
#include "host/GameManager.h"

#include <utility>

#include "engine/host/Host.h"
#include "engine/host/HostClass.h"
#include "engine/host/HostObject.h"
#include "engine/log/Debug.h"
#include "host/Ads.h"
#include "host/AdsManager.h"
#include "host/AnalysisQn.h"
#include "host/AndroidRecMsg.h"
#include "host/ConsentAdmob.h"
#include "host/GameImp.h"
#include "host/GameQn.h"
#include "host/LoadLevelUnDestroyQn.h"
#include "host/LogsQn.h"
#include "host/NativeCall.h"

// The resume ad is switched off before the native call, so the setting is in place by the time the
// host acts; the calls below keep the same order.
void GameManager::RateGame() {
    if (HostAbsent()) return;
    AdsManager::SetResumeAd(false);
    NativeCall::RateGame();
}

void GameManager::ShareOther() {
    if (HostAbsent()) return;
    AdsManager::SetResumeAd(false);
    NativeCall::ShareOther();
}

void GameManager::OpenDownload(const std::string& pName) {
    if (HostAbsent()) return;
    AdsManager::SetResumeAd(false);
    NativeCall::OpenDownload(pName);
}

void GameManager::ShowLeaderboardsRequested() {
    if (HostAbsent()) return;
    AdsManager::SetResumeAd(false);
    NativeCall::ShowLeaderboardsRequested();
}

void GameManager::ShowAchievementsRequested() {
    if (HostAbsent()) return;
    AdsManager::SetResumeAd(false);
    NativeCall::ShowAchievementsRequested();
}

// Unlike the calls above, this one and unlockAchievement leave the resume ad setting alone.
void GameManager::submitScore(const std::string& lbItem, long long score) {
    if (HostAbsent()) {
        engine::Debug::Log("submitScore:{}", score);
        return;
    }
    NativeCall::submitScore(lbItem, score);
}

void GameManager::unlockAchievement(const std::string& amItem) {
    if (HostAbsent()) return;
    NativeCall::unlockAchievement(amItem);
}

void GameManager::SetPackage(const std::string& pn) {
    GameQn::packageName = pn;
}

// The reference is to the live string, so a later SetPackage shows through it.
const std::string& GameManager::PackageName() {
    return GameQn::packageName;
}

void GameManager::SetGameState(GameStateQn gs) {
    GameQn::gameState = gs;
}

// State and log line come before the host test, so they happen without a host too. With a host,
// action is moved into AdsManager, which decides from then on when it runs; without one, an empty
// action is skipped.
void GameManager::Notify(GameStateQn state, const char* tag, std::function<void()> action,
                         bool noAdQnRequest) {
    GameQn::gameState = state;
    engine::Debug::Log("{}", tag);
    if (HostAbsent()) {
        if (action) action();
        return;
    }
    // Neither request carries the house ad.
    if (noAdQnRequest)
        AdsManager::ShowFullAdsNoAdQn(std::move(action));
    else
        AdsManager::ShowFullAds(std::move(action), true);
}

// Sets the state directly because Notify would ask for an interstitial; BackMenu reaches the same
// MENU state with one.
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

// ExitGame and MoreGame pass true, which selects ShowFullAdsNoAdQn; the four calls above pass
// false.
void GameManager::ExitGame(std::function<void()> action) {
    Notify(GameStateQn::EXIT, "Qn++ExitGame", std::move(action), true);
}

void GameManager::MoreGame(std::function<void()> action) {
    Notify(GameStateQn::MORE, "Qn++MoreGame", std::move(action), true);
}

void GameManager::OpenPrivateURL() {
    if (HostAbsent()) {
        LogsQn::Log("OpenPrivateURL");
        return;
    }
    if (!ConsentAdmob::adMobEUConsent)
        ConsentAdmob::adMobEUConsent.emplace(ConsentAdmob::ConsentClass);
    // Inside the EEA the consent dialog takes the place of the privacy page, and the return keeps
    // both from opening.
    if (engine::HostClass(ConsentAdmob::ConsentClass).GetStaticBool("isLocationInEea")) {
        engine::HostClass(Ads::adsManagerClass).CallStatic("showConsentDialog");
        return;
    }
    NativeCall::OpenURL(
        engine::HostClass(ConsentAdmob::AdsIdClass).GetStaticString("privacyPolicyUrl"));
}

void GameManager::ResetForTests() {
    // This is a reference to HostPresence::testMode, so clearing it also changes what HostAbsent
    // answers.
    bTestMode = false;
    engine::Host::ResetForTests();
    AndroidRecMsg::ResetForTests();
    GameQn::ResetForTests();
    Ads::ResetForTests();
    AnalysisQn::ResetForTests();
    ConsentAdmob::ResetForTests();
    LoadLevelUnDestroyQn::Instance.reset();
    LogsQn::ResetForTests();
    NativeCall::ResetForTests();
    GameImp::SetScreens(nullptr);
}
