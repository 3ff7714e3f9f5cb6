/*
 * Turns bridge requests into calls on the current host: intents for the store and share pages, and
 * static methods of PlayGameManagerClass for scores, achievements and leaderboards. RateGame and
 * OpenDownload meet in OpenGooglePlay. Requests that open a store, share or game-service screen
 * first call AdsManager::SetResumeAd(false); submitScore and unlockAchievement leave that setting
 * alone.
 */
#include "host/NativeCall.h"

#include "engine/host/Host.h"
#include "engine/host/HostClass.h"
#include "engine/log/Debug.h"
#include "host/AdsManager.h"
#include "host/GameQn.h"

void NativeCall::OpenGooglePlay(const std::string& pName) {
    const std::string address = MarketDetails + pName;
    // The intent names the store package, so it is tried just when that package can be launched.
    // If the package is missing or StartActivity fails, the same address goes to OpenURL, which
    // logs its own failure.
    if (ChecakPacakge(StorePackage)) {
        engine::HostIntent view;
        view.action = engine::HostIntent::ACTION_VIEW;
        view.data = address;
        view.package = StorePackage;
        if (engine::Host::Current().StartActivity(view)) return;
        engine::Debug::LogWarning("NativeCall: the store app did not open {}", address);
    }
    OpenURL(address);
}

bool NativeCall::ChecakPacakge(const std::string& pName) {
    return engine::Host::Current().HasLaunchIntent(pName);
}

void NativeCall::RateGame() {
    AdsManager::SetResumeAd(false);
    OpenGooglePlay(GameQn::packageName);
}

void NativeCall::OpenDownload(const std::string& pName) {
    AdsManager::SetResumeAd(false);
    OpenGooglePlay(pName);
}

// With the built-in title this starts "carrun Great Game. Download Url " and ends with the game's
// own package name after "?id=".
std::string NativeCall::ShareText() {
    return shareTitle + " Great Game. Download Url " + storeDetailsAddress +
           "?id=" + GameQn::packageName;
}

void NativeCall::ShareOther() {
    AdsManager::SetResumeAd(false);
    engine::HostIntent send;
    send.action = engine::HostIntent::ACTION_SEND;
    send.type = "text/plain";
    send.subject = shareTitle;
    send.text = ShareText();
    send.newTask = true;
    send.chooserTitle = "Share Games";
    if (!engine::Host::Current().StartActivity(send))
        engine::Debug::LogWarning("NativeCall: nothing took the share");
}

void NativeCall::submitScore(const std::string& lbItem, long long score) {
    // The score crosses as decimal text, so 1500 is sent as "1500".
    engine::HostClass(PlayGameManagerClass)
        .CallStatic("submitScore", {lbItem, std::to_string(score)});
}

void NativeCall::unlockAchievement(const std::string& amItem) {
    engine::HostClass(PlayGameManagerClass).CallStatic("unlockAchievement", {amItem});
}

void NativeCall::ShowLeaderboardsRequested() {
    AdsManager::SetResumeAd(false);
    engine::HostClass(PlayGameManagerClass).CallStatic("showLeaderboard");
}

void NativeCall::ShowAchievementsRequested() {
    AdsManager::SetResumeAd(false);
    engine::HostClass(PlayGameManagerClass).CallStatic("showAchievements");
}

void NativeCall::OpenURL(const std::string& url) {
    if (!engine::Host::Current().OpenURL(url))
        engine::Debug::LogWarning("NativeCall: could not open {}", url);
}

void NativeCall::ResetForTests() {
    shareTitle = "carrun";
    storeDetailsAddress = "https://play.google.com/store/apps/details";
}
