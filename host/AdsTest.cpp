/*
 * Drives the ads component directly, so the host check in AdsManager does not apply to these
 * buttons.
 */
#include "host/AdsTest.h"

#include "engine/log/Debug.h"
#include "host/Ads.h"
#include "host/GameManager.h"

void AdsTest::Start() {
    handler_ = std::make_unique<GameImp>();
    // handler_ keeps ownership and the interface receives a raw pointer, so the handler must be
    // created first.
    GameInterface::SetInterface(handler_.get());
    GameManager::SetPackage(PackageId);
}

void AdsTest::FullAdsBtn() {
    if (Ads* a = Ads::ads.get())
        a->showInterstitialAd(nullptr);
    else
        engine::Debug::LogWarning("AdsTest: no ads component in the scene");
}

void AdsTest::RewardAdsBtn() {
    if (Ads* a = Ads::ads.get())
        a->showRewardedVideoAd();
    else
        engine::Debug::LogWarning("AdsTest: no ads component in the scene");
}
