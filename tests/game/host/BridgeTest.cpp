/*
 * Exercises the calls from the game to its mobile host, both with a FakeHost in place and without
 * one. The fake records class calls, intents and opened addresses, so a test sets up what the host
 * answers, calls the bridge and compares the records. With no host, or in test mode, continuations
 * run before the call returns. The game state, the test mode and the resume flag are static, so
 * tests set them before relying on them.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "game/support/FakeHost.h"
#include "game/support/GameTest.h"
#include "host/AdsFromResume.h"
#include "host/AdsManager.h"
#include "host/AnalysisQn.h"
#include "host/GameInterface.h"
#include "host/GameManager.h"
#include "host/GameQn.h"
#include "host/LogsQn.h"
#include "host/NativeCall.h"

namespace {

// Keeps the reward items in order, so both their number and their content can be compared.
struct CountingReward : GameInterface {
    std::vector<std::string> items;
    void Reward(const std::string& item) override { items.push_back(item); }
};

class BridgeTest : public GameTest {};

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
        // Reset for each row, so the ad rows show that asking for an ad leaves the state at NONE.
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

TEST_F(BridgeTest, TestModeNeverCallsTheHostEvenWhenOneIsInstalled) {
    auto host = FakeHost::Install();
    // The fake is installed first, so HostAbsent() returning true is down to test mode alone.
    GameManager::SetTestMode(true);
    ASSERT_TRUE(GameManager::HostAbsent());
    int runs = 0;
    GameManager::GamePause([&] { ++runs; });
    AdsManager::ShowFullAds([&] { ++runs; }, false);
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    AdsManager::ShowAdsQn();
    AdsManager::ShowAdsExitQn();
    GameManager::RateGame();
    GameManager::ShareOther();
    GameManager::OpenDownload("com.tarnvale.promob");
    GameManager::ShowLeaderboardsRequested();
    GameManager::ShowAchievementsRequested();
    GameManager::unlockAchievement("best5");
    GameManager::submitScore("score", 42);
    GameManager::OpenPrivateURL();
    AnalysisQn::Event("x");
    // All three records are checked because the calls above would take different routes outside
    // test mode: class calls, intents and opened addresses.
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(host->intents.empty());
    EXPECT_TRUE(host->urls.empty());
    // One run comes from GamePause and one from ShowFullAds; no frame has run in between, so both
    // happened inside the calls.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(AdsManager::HasRewardAds());
    EXPECT_TRUE(AdsManager::HasInterstitialAds());
    EXPECT_TRUE(Log().Contains("submitScore:42"));
    EXPECT_EQ(LogsQn::logstr, "OpenPrivateURL\r\n");
    // Opening the host's screens still keeps the return from them free of ads.
    EXPECT_FALSE(AdsFromResume::bShowAdsFromResume);
    // Test mode is a static setting, so it is switched off again and does not carry over from
    // here.
    GameManager::SetTestMode(false);
    EXPECT_FALSE(GameManager::HostAbsent()) << "an installed host is there outside test mode";
}

TEST_F(BridgeTest, ARewardedVideoRewardsAtOnce) {
    CountingReward reward;
    GameInterface::SetInterface(&reward);
    AdsManager::ShowRewardAds();
    EXPECT_EQ(reward.items, std::vector<std::string>{""});
    // With no handler the next reward has nowhere to go and is logged as an error. Clearing it
    // also keeps a pointer to the local reward object from outliving that object.
    GameInterface::SetInterface(nullptr);

    AdsManager::ShowRewardAds();
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "reward dropped"));
}

TEST_F(BridgeTest, WithAHostTheScreensReachItsClassesByName) {
    auto host = FakeHost::Install();
    // This score does not fit in 32 bits, so the record shows that it passes through as a 64-bit
    // value.
    GameManager::submitScore("CgkI_score", 1234567890123LL);
    GameManager::unlockAchievement("CgkI_best5");
    // Set to true before each screen, so that the false read afterwards must come from that call.
    AdsFromResume::bShowAdsFromResume = true;
    GameManager::ShowLeaderboardsRequested();
    EXPECT_FALSE(AdsFromResume::bShowAdsFromResume);
    AdsFromResume::bShowAdsFromResume = true;
    GameManager::ShowAchievementsRequested();
    EXPECT_FALSE(AdsFromResume::bShowAdsFromResume);
    AnalysisQn::Event("run");
    AnalysisQn::EventScore("score", 77);
    AnalysisQn::EventAd("menu");
    // Comparing the whole list fixes the order and the arguments, and rules out extra calls.
    EXPECT_EQ(host->calls, (std::vector<std::string>{
                               "qn.qnsdk.PlayGameManager.submitScore(CgkI_score,1234567890123)",
                               "qn.qnsdk.PlayGameManager.unlockAchievement(CgkI_best5)",
                               "qn.qnsdk.PlayGameManager.showLeaderboard()",
                               "qn.qnsdk.PlayGameManager.showAchievements()",
                               "qn.qnsdk.firebase.FirebaseQn.event(run)",
                               "qn.qnsdk.firebase.FirebaseQn.eventScore(score,77)",
                               "qn.qnsdk.AdsManager.setScreenName(menu)",
                           }));
}

TEST_F(BridgeTest, StorePagesGoThroughTheStoreAppWhenItIsThere) {
    auto host = FakeHost::Install();
    // The package id still "test": rating opens the store page of "test".
    GameManager::RateGame();
    // No package is listed as installed yet, so the address lands in urls and no intent is
    // recorded.
    ASSERT_EQ(host->urls, std::vector<std::string>{"market://details?id=test"})
        << "without the store app the generic opener takes the same address";
    host->installed = {"com.android.vending"};
    GameManager::OpenDownload("com.tarnvale.promoc");
    ASSERT_EQ(host->intents.size(), 1u);
    EXPECT_EQ(host->intents[0].action, engine::HostIntent::ACTION_VIEW);
    EXPECT_EQ(host->intents[0].data, "market://details?id=com.tarnvale.promoc");
    EXPECT_EQ(host->intents[0].package, "com.android.vending");
    // A store app that takes nothing still leaves the generic opener.
    host->startsActivities = false;
    // The fake now refuses to start activities, so the address goes to the generic opener again
    // although the store app is installed.
    GameManager::RateGame();
    EXPECT_EQ(host->urls.back(), "market://details?id=test");
}

TEST_F(BridgeTest, ShareSendsTheTitleAndTheStoreAddress) {
    auto host = FakeHost::Install();
    GameManager::SetPackage("com.tarnvale.carrun");
    NativeCall::shareTitle = "carrun";
    GameManager::ShareOther();
    ASSERT_EQ(host->intents.size(), 1u);
    const engine::HostIntent& share = host->intents[0];
    EXPECT_EQ(share.action, engine::HostIntent::ACTION_SEND);
    EXPECT_EQ(share.type, "text/plain");
    EXPECT_EQ(share.subject, "carrun");
    // The text is put together from shareTitle, a fixed phrase and the store address with the
    // current package id, so SetPackage and the title have to come before ShareOther.
    EXPECT_EQ(share.text,
              "carrun Great Game. Download Url "
              "https://play.google.com/store/apps/details?id=com.tarnvale.carrun");
    EXPECT_TRUE(share.newTask);
    EXPECT_EQ(share.chooserTitle, "Share Games");
}

TEST_F(BridgeTest, ThePrivacyPageIsTheConsentDialogInsideTheEea) {
    auto host = FakeHost::Install();
    host->stringFields["qn.qnsdk.ads.AdsId.privacyPolicyUrl"] = "https://example.com/privacy";
    GameManager::OpenPrivateURL();
    EXPECT_EQ(host->urls, std::vector<std::string>{"https://example.com/privacy"});
    // The location field is all that changes between the two calls: the first opens the policy
    // address, and the second shows the dialog and leaves the list of addresses at one.
    host->boolFields["com.admob.eu.consent.AdMobEUConsent.isLocationInEea"] = true;
    GameManager::OpenPrivateURL();
    EXPECT_EQ(host->Count("qn.qnsdk.AdsManager.showConsentDialog"), 1);
    EXPECT_EQ(host->urls.size(), 1u);
    EXPECT_EQ(host->Count("new com.admob.eu.consent.AdMobEUConsent"), 1)
        << "the consent object is made once";
}

}  // namespace
