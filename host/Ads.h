#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/host/HostClass.h"
#include "host/AdsFromResume.h"

namespace engine {
class Coroutine;
}

/// Talks to the host's ads class: banners, interstitials with the one pending
/// continuation, rewarded videos and the host's more-games and exit screens.
/// The continuation of an interstitial runs exactly once: when the host says
/// the ad opened, or that there is none, or 2 seconds of real time after the
/// request, whichever comes first (also while the game is frozen).
class Ads : public AdsFromResume {
public:
    /// The instance that started last.
    static inline engine::Weak<Ads> ads;
    /// An interstitial request waits for its continuation.
    static inline bool bShowAdmobIng = false;
    /// What to run once the interstitial has opened, failed or timed out.
    static inline std::function<void()> action;
    /// An ad was requested and may have taken the screen.
    static inline bool bAdShowing = false;
    /// Interstitials from showInterstitialAd may carry the house ad.
    static inline bool bShowQnAd = true;
    static inline std::string adsManagerClass = "qn.qnsdk.AdsManager";
    static inline std::optional<engine::HostClass> jc;
    /// Real seconds after which a pending continuation runs anyway.
    static constexpr double Timeout = 2.0;

    void Start() override;

    void displayBanner();
    void hideBanner();
    bool hasRewardAds();
    bool hasInterstitialAds();
    void showInterstitialAd(std::function<void()> act);
    void showInterstitialAdNoAdQn(std::function<void()> act);
    void showRewardedVideoAd();
    void ShowAdsQn();
    void ShowAdsExitQn();

    /// Runs the pending continuation (if any) and clears it and the waiting flag.
    static void RunPendingAction();
    /// Back to the values of a fresh process (tests).
    static void ResetForTests();

private:
    static engine::HostClass& Jc();
    void RequestInterstitial(std::function<void()> act, const char* hostMethod);
    engine::Coroutine Watch();
    engine::CoroutineHandle watcher_;
};
