/*
 * Passes ad calls on to the component in Ads::ads, once HostPresence has confirmed a host. Where
 * there is a host but no ads component, a warning is logged and the outcome differs from running
 * without a host: a continuation still runs at once, but the readiness checks answer false and no
 * reward is given.
 */
#include "host/AdsManager.h"

#include <utility>

#include "engine/log/Debug.h"
#include "host/Ads.h"
#include "host/AdsFromResume.h"
#include "host/GameInterface.h"
#include "host/HostPresence.h"

namespace {
// The ads component lives on the bridge object; a scene without it gets no ads.
Ads* Component(const char* what) {
    Ads* a = Ads::ads.get();
    if (!a) engine::Debug::LogWarning("AdsManager: {} skipped, no ads component", what);
    return a;
}
}  // namespace

void AdsManager::ShowFullAds(std::function<void()> action, bool bNoAdqn) {
    // Absent() is tested first, so a run without a host does not log the warning about a missing
    // component.
    Ads* a = HostPresence::Absent() ? nullptr : Component("interstitial");
    if (!a) {
        // The continuation may be empty: the resume interstitial passes nullptr.
        if (action) action();
        return;
    }
    if (bNoAdqn)
        a->showInterstitialAdNoAdQn(std::move(action));
    else
        a->showInterstitialAd(std::move(action));
}

void AdsManager::ShowFullAdsNoAdQn(std::function<void()> action) {
    ShowFullAds(std::move(action), true);
}

void AdsManager::ShowBanner() {
    if (HostPresence::Absent()) return;
    if (Ads* a = Component("banner")) a->displayBanner();
}

void AdsManager::HideBanner() {
    if (HostPresence::Absent()) return;
    if (Ads* a = Component("banner")) a->hideBanner();
}

bool AdsManager::HasRewardAds() {
    if (HostPresence::Absent()) return true;
    Ads* a = Component("reward check");
    return a && a->hasRewardAds();
}

bool AdsManager::HasInterstitialAds() {
    if (HostPresence::Absent()) return true;
    Ads* a = Component("interstitial check");
    return a && a->hasInterstitialAds();
}

void AdsManager::ShowRewardAds() {
    if (!HostPresence::Absent()) {
        if (Ads* a = Component("rewarded video")) a->showRewardedVideoAd();
        return;
    }
    // No video to watch: the reward is granted at once.
    if (GameInterface* handler = GameInterface::gameInterface) {
        // The handler gets the reward directly here, since no host message will arrive to trigger
        // it.
        handler->Reward("");
        return;
    }
    engine::Debug::LogError("AdsManager: reward dropped, no reward handler installed");
}

void AdsManager::ShowAdsQn() {
    // Cleared before the host check, so the flag changes even when no screen opens.
    SetResumeAd(false);
    if (HostPresence::Absent()) return;
    if (Ads* a = Component("more games")) a->ShowAdsQn();
}

void AdsManager::ShowAdsExitQn() {
    SetResumeAd(false);
    if (HostPresence::Absent()) return;
    if (Ads* a = Component("exit screen")) a->ShowAdsExitQn();
}

void AdsManager::SetResumeAd(bool b) {
    AdsFromResume::bShowAdsFromResume = b;
}
