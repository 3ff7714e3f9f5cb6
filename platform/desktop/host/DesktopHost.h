#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostInterface.h"
#include "engine/host/HouseAds.h"
#include "platform/desktop/host/HostScreens.h"
#include "platform/desktop/host/HostStore.h"
#include "platform/desktop/host/LocalAnalytics.h"
#include "platform/desktop/host/RewardCaps.h"

namespace platform {

/// An achievement the host knows how to show.
struct AchievementInfo {
    std::string id;
    std::string name;
    std::string description;
};

/// What the desktop host is told about the game it wraps.
struct DesktopHostConfig {
    /// Where host.json lives (empty: memory only) and where analytics.jsonl goes.
    std::string dataDir;
    std::string stateDir;
    /// The menu scene: a reward there pays coins; anywhere else it continues a run.
    std::string menuScene = "Garage";
    std::string gameTitle = "carrun";
    /// The store's web address for app details; "?id=" and the id follow.
    std::string storeDetailsAddress = "https://play.google.com/store/apps/details";
    std::string privacyPolicyUrl = "https://www.tarnvale.com/privacy";
    int coinBreaksPerDay = 5;
    int continuesPerRun = 1;
    double rewardBreakSeconds = 10;
    /// Real seconds between two house cards.
    double interstitialGapSeconds = 180;
    /// Frames a consent lookup takes to answer.
    int consentLookupFrames = 10;
    /// Cards shown when the house-ad inventory is empty.
    std::vector<engine::HouseAdCard> builtInCards;
    /// Games listed by the more-games screen when the inventory is empty.
    std::vector<engine::HouseAdCard> builtInGames;
    std::vector<AchievementInfo> achievements;
    /// The leaderboard shown before any score was submitted in this session.
    std::string leaderboardId;
    /// The car and mode that made a submitted score, for leaderboard entries
    /// (either may be empty where the game no longer knows it).
    std::function<std::pair<std::string, std::string>(long long score)> runContext;
    /// The EEA decision (by default from the time zone and locale).
    std::function<bool()> inEea;
};

/// The host a desktop player gets: house cards for interstitials, a banner
/// strip, timed reward breaks with daily caps, a more-games screen and an
/// exit question, a consent dialog, a local leaderboard and achievements,
/// analytics written to a local file, store pages in the browser and shares
/// on the clipboard. Reached only through the engine's host interface.
class DesktopHost : public engine::HostInterface {
public:
    explicit DesktopHost(DesktopHostConfig config);
    ~DesktopHost() override;

    bool Present() const override { return true; }
    void CallStatic(const std::string& cls, const std::string& method, const Args& args) override;
    bool CallStaticBool(const std::string& cls, const std::string& method,
                        const Args& args) override;
    bool GetStaticBool(const std::string& cls, const std::string& field) override;
    std::string GetStaticString(const std::string& cls, const std::string& field) override;
    int NewObject(const std::string& cls) override;
    void CallObject(int object, const std::string& method, const Args& args) override;
    bool HasLaunchIntent(const std::string& package) override;
    bool StartActivity(const engine::HostIntent& intent) override;
    bool OpenURL(const std::string& url) override;
    bool ScreenUp() const override { return screens_.modalOpen(); }

    HostScreens& screens() { return screens_; }
    HostStore& store() { return store_; }
    RewardCaps& caps() { return caps_; }
    const DesktopHostConfig& config() const { return config_; }
    /// Real seconds left in the reward break on screen; 0 when none.
    double breakLeft() const { return breakLeft_; }
    /// Where the clipboard text went (tests replace the clipboard).
    std::function<bool(const std::string&)> setClipboard;

private:
    bool InMenu() const;
    std::string Today() const;
    const std::vector<engine::HouseAdCard>& Cards() const;
    void Interstitial(bool houseAdAllowed);
    void RewardBreak();
    void FinishBreak();
    void MoreGames();
    void ExitQuestion();
    void ConsentDialog();
    void ShowLeaderboard();
    void ShowAchievements();
    void SubmitScore(const Args& args);
    void Unlock(const Args& args);
    void Tick(double dt);
    void Card(engine::Transform* parent, const engine::HouseAdCard& card, engine::Vec2 pos,
              engine::Vec2 size, int index);

    DesktopHostConfig config_;
    HostStore store_;
    RewardCaps caps_;
    LocalAnalytics analytics_;
    HostScreens screens_;
    /// Real time of the last house card; the game's start counts as one, so
    /// a player is not greeted by a card in the first minutes either.
    double lastCard_ = 0;
    std::size_t nextCard_ = 0;
    double breakLeft_ = 0;
    bool breakForCoins_ = false;
    engine::Weak<engine::Text> countdown_;
    std::string lastBoard_;
    int consentFrames_ = -1;
    bool consentUpdated_ = false;
    bool inEea_ = false;
};

}  // namespace platform
