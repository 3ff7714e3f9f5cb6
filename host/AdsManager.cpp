#include "host/AdsManager.h"

#include <utility>

#include "engine/log/Debug.h"
#include "host/AdsFromResume.h"
#include "host/GameInterface.h"
#include "host/GameManager.h"

void AdsManager::ShowFullAds(std::function<void()> action, bool bNoAdqn) {
    if (GameManager::HostAbsent()) {
        if (action) action();
        return;
    }
    GameManager::Host().ShowInterstitial(std::move(action), !bNoAdqn);
}

void AdsManager::ShowFullAdsNoAdQn(std::function<void()> action) {
    if (GameManager::HostAbsent()) {
        if (action) action();
        return;
    }
    GameManager::Host().ShowInterstitial(std::move(action), false);
}

void AdsManager::ShowBanner() {
    if (GameManager::HostAbsent()) return;
    GameManager::Host().DisplayBanner();
}

void AdsManager::HideBanner() {
    if (GameManager::HostAbsent()) return;
    GameManager::Host().HideBanner();
}

bool AdsManager::HasRewardAds() {
    if (GameManager::HostAbsent()) return true;
    return GameManager::Host().HasRewardAds();
}

bool AdsManager::HasInterstitialAds() {
    if (GameManager::HostAbsent()) return true;
    return GameManager::Host().HasInterstitialAds();
}

void AdsManager::ShowRewardAds() {
    if (!GameManager::HostAbsent()) {
        GameManager::Host().ShowRewardedVideo();
        return;
    }
    // No video to watch: the reward is granted at once.
    if (GameInterface* handler = GameInterface::gameInterface) {
        handler->Reward("");
        return;
    }
    engine::Debug::LogError("AdsManager: reward dropped, no reward handler installed");
}

void AdsManager::ShowAdsQn() {
    SetResumeAd(false);
    if (GameManager::HostAbsent()) return;
    GameManager::Host().ShowAdsQn();
}

void AdsManager::ShowAdsExitQn() {
    SetResumeAd(false);
    if (GameManager::HostAbsent()) return;
    GameManager::Host().ShowAdsExitQn();
}

void AdsManager::SetResumeAd(bool b) {
    AdsFromResume::bShowAdsFromResume = b;
}
