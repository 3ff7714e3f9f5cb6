#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "game/support/GameTest.h"
#include "host/AdsFromResume.h"
#include "host/AdsManager.h"
#include "host/DesktopPages.h"
#include "host/GameInterface.h"
#include "host/GameManager.h"
#include "host/GameQn.h"
#include "host/HostServices.h"
#include "host/LogsQn.h"

namespace {

/// A host app that says it is there and notes every call it gets.
struct RecordingHost : HostServices {
    std::vector<std::string> calls;
    bool Present() const override { return true; }
    void RateGame() override { calls.push_back("RateGame"); }
    void ShareOther() override { calls.push_back("ShareOther"); }
    void OpenDownload(const std::string&) override { calls.push_back("OpenDownload"); }
    void ShowLeaderboardsRequested() override { calls.push_back("leaderboard"); }
    void ShowAchievementsRequested() override { calls.push_back("achievements"); }
    void submitScore(const std::string&, long long) override { calls.push_back("submitScore"); }
    void unlockAchievement(const std::string&) override { calls.push_back("unlock"); }
    void OpenPrivateURL() override { calls.push_back("privacy"); }
    void ShowInterstitial(std::function<void()>, bool) override { calls.push_back("interstitial"); }
    void DisplayBanner() override { calls.push_back("banner"); }
    void HideBanner() override { calls.push_back("hideBanner"); }
    bool HasRewardAds() override { return false; }
    bool HasInterstitialAds() override { return false; }
    void ShowRewardedVideo() override { calls.push_back("video"); }
    void ShowAdsQn() override { calls.push_back("adsQn"); }
    void ShowAdsExitQn() override { calls.push_back("adsExit"); }
};

struct CountingReward : GameInterface {
    std::vector<std::string> items;
    void Reward(const std::string& item) override { items.push_back(item); }
};

class BridgeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

TEST_F(BridgeTest, StateNotificationsRecordTheStateAndRunTheContinuationOnce) {
    struct Case {
        const char* tag;
        std::function<void(std::function<void()>)> notify;
        GameStateQn state;
    };
    const Case cases[] = {
        {"Qn++LoadGame", GameManager::LoadGame, GameStateQn::GAMEPLAY},
        {"Qn++GamePause", GameManager::GamePause, GameStateQn::PAUSE},
        {"Qn++GameOver", GameManager::GameOver, GameStateQn::GAMEOVER},
        {"Qn++ExitMenu", GameManager::BackMenu, GameStateQn::MENU},
        {"Qn++ExitGame", GameManager::ExitGame, GameStateQn::EXIT},
        {"Qn++MoreGame", GameManager::MoreGame, GameStateQn::MORE},
        {"ShowFullAds", [](auto a) { AdsManager::ShowFullAds(a, true); }, GameStateQn::NONE},
        {"ShowFullAdsNoAdQn", AdsManager::ShowFullAdsNoAdQn, GameStateQn::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameQn::gameState = GameStateQn::NONE;
        int runs = 0;
        c.notify([&] { ++runs; });
        EXPECT_EQ(runs, 1) << "the continuation runs at once, exactly once";
        EXPECT_EQ(GameQn::gameState, c.state);
        if (c.state != GameStateQn::NONE) {
            EXPECT_TRUE(Log().Contains(c.tag));
            c.notify({});  // no continuation is fine too
        }
    }
    GameManager::GameStart();
    EXPECT_EQ(GameQn::gameState, GameStateQn::MENU);
    EXPECT_TRUE(Log().Contains("Qn++GameStart"));
}

TEST_F(BridgeTest, TheDesktopNeverCallsAHostAppEvenWhenOneIsInstalled) {
    auto host = std::make_shared<RecordingHost>();
    GameManager::SetHostServices(host);
    ASSERT_TRUE(GameManager::HostAbsent());
    int runs = 0;
    GameManager::GamePause([&] { ++runs; });
    AdsManager::ShowFullAds([&] { ++runs; }, false);
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    AdsManager::ShowAdsQn();
    AdsManager::ShowAdsExitQn();
    GameManager::ShowLeaderboardsRequested();
    GameManager::ShowAchievementsRequested();
    GameManager::unlockAchievement("best5");
    GameManager::submitScore("score", 42);
    GameManager::OpenPrivateURL();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(AdsManager::HasRewardAds());
    EXPECT_TRUE(AdsManager::HasInterstitialAds());
    EXPECT_TRUE(Log().Contains("submitScore:42"));
    EXPECT_EQ(LogsQn::logstr, "OpenPrivateURL\r\n");
    // Opening the host's screens still keeps the return from them free of ads.
    EXPECT_FALSE(AdsFromResume::bShowAdsFromResume);
}

TEST_F(BridgeTest, ARewardedVideoRewardsAtOnce) {
    CountingReward reward;
    GameInterface::SetInterface(&reward);
    AdsManager::ShowRewardAds();
    EXPECT_EQ(reward.items, std::vector<std::string>{""});
    GameInterface::SetInterface(nullptr);

    AdsManager::ShowRewardAds();
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "reward dropped"));
}

TEST_F(BridgeTest, StorePagesOpenInTheBrowserOutsideTestMode) {
    const std::string store = "https://play.google.com/store/apps/details?id=";
    GameManager::RateGame();
    GameManager::SetPackage("com.tarnvale.carrun");
    GameManager::ShareOther();
    GameManager::OpenDownload("com.tarnvale.promoc");
    EXPECT_EQ(opened, (std::vector<std::string>{store + "test", store + "com.tarnvale.carrun",
                                                store + "com.tarnvale.promoc"}));

    opened.clear();
    GameManager::SetTestMode(true);
    GameManager::RateGame();
    GameManager::ShareOther();
    GameManager::OpenDownload("com.tarnvale.promoc");
    DesktopPages::privacyPolicyUrl = "https://example.com/privacy";
    GameManager::OpenPrivateURL();
    EXPECT_TRUE(opened.empty());
    GameManager::SetTestMode(false);
    GameManager::OpenPrivateURL();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
}

TEST_F(BridgeTest, OnlyWebAddressesAndRealPackageIdsAreOpened) {
    // Ids that would change the address they are put into.
    for (const char* id : {"", "a b", "x&y=1", "com..x", ".com", "com.", "1abc", "com.1x",
                           "javascript:alert(1)", "id\n"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(DesktopPages::IsPackageId(id));
        GameManager::OpenDownload(id);
    }
    for (const char* id : {"test", "com.tarnvale.promob", "a_b.C9"})
        EXPECT_TRUE(DesktopPages::IsPackageId(id)) << id;
    // Addresses that are not http or https never reach the opener.
    for (const char* url : {"market://details?id=test", "file:///etc/passwd", "ftp://x.org/a"}) {
        SCOPED_TRACE(url);
        DesktopPages::privacyPolicyUrl = url;
        GameManager::OpenPrivateURL();
        DesktopPages::storeDetailsAddress = url;
        GameManager::RateGame();
    }
    EXPECT_TRUE(opened.empty());
}

}  // namespace
