#pragma once
#include <functional>
#include <string>

/// The host application around the game, as the bridge calls it: store and
/// share pages, leaderboards, achievements, the privacy page and the ads.
/// This base is the "no host" implementation: it reports itself absent and
/// does nothing, so the facades run their desktop fallbacks. A phone build
/// installs its own implementation with GameManager::SetHostServices.
class HostServices {
public:
    virtual ~HostServices() = default;

    /// A host application is there to take the calls.
    virtual bool Present() const { return false; }

    /// Store page of the game itself (rating).
    virtual void RateGame() {}
    /// The share sheet with the game's store address.
    virtual void ShareOther() {}
    /// Store page of the app pName.
    virtual void OpenDownload(const std::string& pName) {}
    virtual void ShowLeaderboardsRequested() {}
    virtual void ShowAchievementsRequested() {}
    virtual void submitScore(const std::string& lbItem, long long score) {}
    virtual void unlockAchievement(const std::string& amItem) {}
    /// The consent dialog inside the EEA, the privacy page elsewhere.
    virtual void OpenPrivateURL() {}

    /// Requests an interstitial; action runs exactly once, when it has opened,
    /// proved unavailable or timed out. Without a host it runs at once.
    virtual void ShowInterstitial(std::function<void()> action, bool houseAdAllowed) {
        if (action) action();
    }
    virtual void DisplayBanner() {}
    virtual void HideBanner() {}
    virtual bool HasRewardAds() { return false; }
    virtual bool HasInterstitialAds() { return false; }
    /// A finished video answers with a reward message.
    virtual void ShowRewardedVideo() {}
    /// The host's more-games screen.
    virtual void ShowAdsQn() {}
    /// The host's exit screen.
    virtual void ShowAdsExitQn() {}
};
