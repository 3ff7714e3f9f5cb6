/*
 * Passes ad requests to static methods of the host's ad class and keeps the game moving when no
 * answer comes. An interstitial request stores its continuation, starts a watch coroutine and then
 * calls the host. RunPendingAction runs the continuation, and the watch calls it once Timeout has
 * passed.
 */
#include "host/Ads.h"

#include <utility>

#include "engine/coroutine/Coroutine.h"
#include "engine/time/Time.h"
#include "host/AnalysisQn.h"
#include "host/HostPresence.h"
#include "host/LogsQn.h"

namespace {
float Now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}
}  // namespace

engine::HostClass& Ads::Jc() {
    // Made on first use and then kept, so a change to adsManagerClass has no effect until the
    // handle is reset.
    if (!jc) jc.emplace(adsManagerClass);
    return *jc;
}

void Ads::Start() {
    ads = this;
    if (!HostPresence::Absent()) Jc();
}

void Ads::displayBanner() {
    LogsQn::Log("displayBanner");
    Jc().CallStatic("displayBanner");
}

void Ads::hideBanner() {
    LogsQn::Log("hideBanner");
    Jc().CallStatic("hideBanner");
}

bool Ads::hasRewardAds() {
    bool ready = Jc().CallStaticBool("hasRewardAds");
    LogsQn::Log(std::string("HasRewardAds") + (ready ? "True" : "False"));
    return ready;
}

bool Ads::hasInterstitialAds() {
    bool ready = Jc().CallStaticBool("hasInterstitialAds");
    LogsQn::Log(std::string("hasInterstitialAds") + (ready ? "True" : "False"));
    return ready;
}

void Ads::RequestInterstitial(std::function<void()> act, const char* hostMethod) {
    bAdShowing = true;
    LogsQn::Log("showInterstitialAd");
    preTime = Now();
    // A newer request takes the place of one still waiting: only its continuation runs.
    action = std::move(act);
    bShowAdmobIng = true;
    if (watcher_) StopCoroutine(watcher_);
    watcher_ = StartCoroutine(Watch());
    // Called last, so an answer that arrives during the call finds the flag, the continuation and
    // the watch in place.
    Jc().CallStatic(hostMethod);
    AnalysisQn::DisableEventAds();
}

void Ads::showInterstitialAd(std::function<void()> act) {
    RequestInterstitial(std::move(act),
                        bShowQnAd ? "showInterstitialAd" : "showInterstitialAdOnly");
}

void Ads::showInterstitialAdNoAdQn(std::function<void()> act) {
    RequestInterstitial(std::move(act), "showInterstitialAdOnly");
}

// Stores no continuation and starts no watch, so Timeout does not cover a rewarded video.
void Ads::showRewardedVideoAd() {
    LogsQn::Log("showRewardedVideoAd");
    preTime = Now();
    bAdShowing = true;
    Jc().CallStatic("showRewardedVideoAd");
    AnalysisQn::DisableEventAds();
}

void Ads::ShowAdsQn() {
    preTime = Now();
    bAdShowing = true;
    Jc().CallStatic("showAdsQn");
}

void Ads::ShowAdsExitQn() {
    preTime = Now();
    bAdShowing = true;
    Jc().CallStatic("showAdsExitQn");
}

engine::Coroutine Ads::Watch() {
    const double start = engine::Time::realtimeSinceStartup();
    bShowAdmobIng = true;
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        // Tested before the timeout: once the flag is cleared, the watch ends without running the
        // continuation, even if the time is also up.
        if (!bShowAdmobIng) break;
        if (engine::Time::realtimeSinceStartup() - start >= Timeout) {
            // Let go of the handle first: the continuation may start a new watch.
            watcher_ = {};
            RunPendingAction();
            co_return;
        }
    }
    watcher_ = {};
}

void Ads::RunPendingAction() {
    bShowAdmobIng = false;
    // Cleared before it runs: a continuation may ask for the next ad.
    std::function<void()> act = std::move(action);
    // A moved-from std::function may still hold something; emptying it keeps a second call from
    // running the same continuation again.
    action = nullptr;
    if (act) act();
}

void Ads::ResetForTests() {
    ads.reset();
    bShowAdmobIng = false;
    action = nullptr;
    bAdShowing = false;
    bShowQnAd = true;
    adsManagerClass = "qn.qnsdk.AdsManager";
    jc.reset();
    AdsFromResume::ResetForTests();
}
