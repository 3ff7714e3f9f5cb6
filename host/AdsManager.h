#pragma once
#include <functional>

/// The static facade the screens call for banners, interstitials, rewarded
/// videos and the host's more-games and exit screens. Without a host (the
/// development desktop, headless runs, test mode) no ad is ever requested: continuations run at
/// once, a rewarded video rewards at once, and ads always count as ready.
class AdsManager {
public:
    /// Interstitial, then action (exactly once). bNoAdqn: no house ad.
    static void ShowFullAds(std::function<void()> action, bool bNoAdqn);
    /// Interstitial without house ad, then action (exactly once).
    static void ShowFullAdsNoAdQn(std::function<void()> action);
    static void ShowBanner();
    static void HideBanner();
    static bool HasRewardAds();
    static bool HasInterstitialAds();
    /// A rewarded video; its reward reaches the installed GameInterface.
    static void ShowRewardAds();
    /// The host's more-games screen.
    static void ShowAdsQn();
    /// The host's exit screen.
    static void ShowAdsExitQn();
    /// Whether the next return from another app may show an interstitial.
    static void SetResumeAd(bool b);
};
