/*
 * Runs the exchange between game and host in both directions, mostly in scenes that carry the host
 * bridge. A message from the host waits for a frame, so tests send or provoke messages and then
 * run frames before looking at results. A pending interstitial has a watchdog on real time while
 * the consent poll runs on game time, so several checks step the clock by exact amounts.
 * ConsentTest adds stored answers, which have to be in place before the bridge starts.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/AdsTestScene.h"
#include "content/scenes/HostBridge.h"
#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "foundation/Player.h"
#include "game/support/FakeHost.h"
#include "game/support/GameTest.h"
#include "host/Ads.h"
#include "host/AdsFromResume.h"
#include "host/AdsManager.h"
#include "host/AdsTest.h"
#include "host/AndroidRecMsg.h"
#include "host/ConsentAdmob.h"
#include "host/ConsentUI.h"
#include "host/GameInterface.h"
#include "host/GameManager.h"
#include "host/GameQn.h"
#include "host/LoadLevelUnDestroyQn.h"
#include "host/LogsQn.h"

namespace {

constexpr const char* kAds = "qn.qnsdk.AdsManager.";
constexpr const char* kConsent = "com.admob.eu.consent.AdMobEUConsent";

/// A scene with the boot object and the host bridge, as every scene of the game has.
class HostMessagesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host = FakeHost::Install();
    }
    // A fresh process gets a new fake, and the member must follow it, or later checks would read
    // the records of the old one.
    void OnFreshProcess() override { host = FakeHost::Install(); }
    void BootWithBridge() {
        // Both scenes build a bridge of their own, so each scene change brings a second copy that
        // has to give way to the kept one.
        AddBootScene("Garage", 0, [] { content::scenes::AddHostBridge(); });
        AddBootScene("Play0", 1, [] { content::scenes::AddHostBridge(); });
        Start("Garage");
        Frames();
    }
    /// Frames of `seconds` real time each.
    void RealFrames(int count, double seconds) {
        for (int i = 0; i < count; ++i)
            Engine().Frame(seconds);
    }
    static int Coins() { return PlayerManager::Instance->player.Coins(); }

    std::shared_ptr<FakeHost> host;
};

TEST_F(HostMessagesTest, MessagesArriveBetweenFramesNeverInsideTheCall) {
    BootWithBridge();
    // The fake answers this request with NotAdmobFull, and that message too has to release the
    // continuation.
    host->replies[std::string(kAds) + "showInterstitialAdOnly"] = {"NotAdmobFull"};
    int runs = 0;
    AdsManager::ShowFullAds([&] { ++runs; }, true);
    EXPECT_EQ(runs, 0) << "the host's answer waits for the next frame";
    EXPECT_TRUE(Ads::bShowAdmobIng);
    Frames();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Ads::bShowAdmobIng);
    EXPECT_EQ(host->Count(std::string(kAds) + "disableAnalysisAds"), 1);
}

TEST_F(HostMessagesTest, TheWatchdogRunsTheContinuationAfterTwoRealSecondsEvenFrozen) {
    BootWithBridge();
    engine::Time::SetTimeScale(0);
    int runs = 0;
    AdsManager::ShowFullAds([&] { ++runs; }, true);
    // 19 frames of 0.1 give 1.9 seconds, just short of the limit, and two more give 2.1. Staying a
    // step away from 2.0 on both sides keeps rounding out of the result. With the time scale at 0,
    // a watchdog on game time would never run out.
    RealFrames(19, 0.1);
    EXPECT_EQ(runs, 0);
    RealFrames(2, 0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Ads::bShowAdmobIng);

    // The ad showing up late finds nothing left to run.
    engine::Host::SendMessage("AdmobFullOpened");
    RealFrames(30, 0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(HostMessagesTest, ANewerRequestReplacesThePendingContinuation) {
    BootWithBridge();
    std::vector<std::string> ran;
    AdsManager::ShowFullAds([&] { ran.push_back("first"); }, true);
    // The second request starts at 1.0 second. After 15 more frames the first is 2.5 seconds old
    // and the second 1.5, so an empty list shows that the first one was dropped. Ten more frames
    // bring the second to 2.5.
    RealFrames(10, 0.1);
    AdsManager::ShowFullAds([&] { ran.push_back("second"); }, false);
    RealFrames(15, 0.1);
    EXPECT_TRUE(ran.empty()) << "the second request has its own two seconds";
    RealFrames(10, 0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
    EXPECT_EQ(host->Count(std::string(kAds) + "showInterstitialAd()"), 1)
        << "the house ad is allowed when asked for";
}

TEST_F(HostMessagesTest, AnswersToInterstitialsAndRewards) {
    BootWithBridge();
    int runs = 0;
    engine::Host::SendMessage("AdmobFullOpened");  // nothing pending: nothing happens
    Frames();
    AdsManager::ShowFullAds([&] { ++runs; }, true);
    // The first AdmobFullOpened uses up the pending continuation, so the messages after it,
    // including the repeat and an unknown one, run nothing.
    for (const char* m : {"AdmobFullOpened", "AdmobFullOpened", "NotAdmobFull", "AdAdmobLoaded",
                          "FirstInterstitialAd", "nonsense"})
        engine::Host::SendMessage(m);
    Frames();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Ads::bShowAdmobIng);

    // In the menu scene every reward message pays 2000 coins, however many arrive.
    int before = Coins();
    for (const char* m : {"AdmobReward", "CorvidAdsReward", "ChartboostAdsReward", "Reward"})
        engine::Host::SendMessage(m);
    Frames();
    EXPECT_EQ(Coins(), before + 4 * 2000);
    EXPECT_EQ(PrefsOnDisk().GetInt(Player::STR_COINS), before + 4 * 2000);
}

TEST_F(HostMessagesTest, TheBridgeObjectSurvivesReloadsAsOneCopy) {
    BootWithBridge();
    engine::GameObject* kept = LoadLevelUnDestroyQn::Instance.get();
    ASSERT_NE(kept, nullptr);
    Ads* ads = Ads::ads.get();
    LoadScene("Play0");
    LoadScene("Garage");
    Frames();
    EXPECT_EQ(LoadLevelUnDestroyQn::Instance.get(), kept);
    EXPECT_EQ(Ads::ads.get(), ads);
    int copies = 0;
    // The walk covers the whole world and not just the kept object, so a receiver left over on
    // another object would be counted.
    engine::World::Current()->ForEachComponent([&](engine::Component* c) {
        if (dynamic_cast<AndroidRecMsg*>(c)) ++copies;
    });
    EXPECT_EQ(copies, 1);
    // The kept receiver still takes messages after the copies went.
    int before = Coins();
    engine::Host::SendMessage("AdmobReward");
    Frames();
    EXPECT_EQ(Coins(), before + 2000);
}

TEST_F(HostMessagesTest, ReturningFromTheBackground) {
    BootWithBridge();
    // The parentheses keep showInterstitialAdOnly out of the count.
    const std::string interstitial = std::string(kAds) + "showInterstitialAd()";
    // Away for the game's own rewarded video: no interstitial on the return.
    RealFrames(30, 0.1);
    AdsManager::ShowRewardAds();
    Engine().SendApplicationPause(true);
    Engine().SendApplicationPause(false);
    RealFrames(30, 0.1);
    EXPECT_EQ(host->Count(interstitial), 0);
    // Away by the player's own choice, back after more than 2 seconds: one interstitial.
    Engine().SendApplicationPause(true);
    Engine().SendApplicationPause(false);
    EXPECT_EQ(host->Count(interstitial), 1);
    EXPECT_TRUE(LogsQn::logstr.find("OnApplicationPause:True\r\n") != std::string::npos);
    EXPECT_TRUE(LogsQn::logstr.find("OnApplicationPause:False\r\n") != std::string::npos);
    // At once again: too soon after that one.
    RealFrames(30, 0.1);  // let the interstitial's watchdog run out
    Engine().SendApplicationPause(true);
    Engine().SendApplicationPause(false);
    EXPECT_EQ(host->Count(interstitial), 1);
    // Back from a host screen the player opened: nothing either.
    RealFrames(30, 0.1);
    GameManager::ShowLeaderboardsRequested();
    Engine().SendApplicationPause(true);
    Engine().SendApplicationPause(false);
    EXPECT_EQ(host->Count(interstitial), 1);
}

TEST_F(HostMessagesTest, BannersAndReadinessGoToTheHost) {
    BootWithBridge();
    // The reward question is answered with true and the interstitial one is left unset, which
    // comes back as false.
    host->boolAnswers[std::string(kAds) + "hasRewardAds"] = true;
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    EXPECT_TRUE(AdsManager::HasRewardAds());
    EXPECT_FALSE(AdsManager::HasInterstitialAds());
    EXPECT_EQ(host->Count(std::string(kAds) + "displayBanner"), 1);
    EXPECT_EQ(host->Count(std::string(kAds) + "hideBanner"), 1);
    EXPECT_NE(LogsQn::logstr.find("HasRewardAdsTrue\r\nhasInterstitialAdsFalse\r\n"),
              std::string::npos);
}

TEST_F(HostMessagesTest, F3ShowsAndHidesTheBridgeLog) {
    BootWithBridge();
    LogsQn* log = LoadLevelUnDestroyQn::Instance->GetComponent<LogsQn>();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->shown);
    for (bool expected : {true, false}) {
        Engine().input().PushKey(engine::Key::F3, true);
        Frames();
        // The key is up for a frame between the presses, so that the second one is a new press.
        Engine().input().PushKey(engine::Key::F3, false);
        Frames();
        EXPECT_EQ(log->shown, expected);
    }
}

TEST_F(HostMessagesTest, TheAdTestBenchAsksTheHostDirectly) {
    AddScene(content::scenes::kAdsTestScene, 3, [] { content::scenes::BuildAdsTestScene(); });
    Start(content::scenes::kAdsTestScene);
    Frames();
    EXPECT_EQ(GameQn::packageName, "com.tarnvale.promod");
    AdsTest* bench = engine::GameObject::Find("AdsTest")->GetComponent<AdsTest>();
    bench->FullAdsBtn();
    bench->RewardAdsBtn();
    EXPECT_EQ(host->Count(std::string(kAds) + "showInterstitialAd()"), 1);
    EXPECT_EQ(host->Count(std::string(kAds) + "showRewardedVideoAd()"), 1);
    ASSERT_NE(GameInterface::gameInterface, nullptr);
}

TEST(LogsQnTest, LinesEndInCarriageReturnAndLineFeedAndOnlyTheLast64KbStay) {
    LogsQn::ResetForTests();
    LogsQn::Log("a");
    LogsQn::Log("b");
    EXPECT_EQ(LogsQn::logstr, "a\r\nb\r\n");
    // With its digit and line end each line takes 102 bytes, so 2000 of them come to 204000, well
    // past 64 KB. Had the cut taken even one character from the oldest kept line, its digit would
    // stand among the first 99 characters and the check below would fail.
    const std::string line(99, 'x');
    for (int i = 0; i < 2000; ++i)
        LogsQn::Log(line + std::to_string(i % 10));
    EXPECT_LE(LogsQn::logstr.size(), LogsQn::MaxBytes);
    EXPECT_EQ(LogsQn::logstr.substr(0, 99), line) << "it starts at a whole line";
    EXPECT_EQ(LogsQn::logstr.substr(LogsQn::logstr.size() - 4), "x9\r\n")
        << "the newest line stays";
    LogsQn::ResetForTests();
}

// On screen, the newest lines are the ones that fit, the last one at the
// bottom; long lines take the rows they wrap to.
TEST(LogsQnTest, TheScreenShowsTheNewestLinesThatFit) {
    LogsQn::ResetForTests();
    for (int i = 0; i < 100; ++i)
        LogsQn::Log("line " + std::to_string(i));
    // 10 px glyphs in 100 x 50: 16 columns, 4 rows.
    EXPECT_EQ(LogsQn::VisibleText(100, 50, 10), "line 96\nline 97\nline 98\nline 99");
    LogsQn::Log(std::string(20, 'w'));  // two rows
    EXPECT_EQ(LogsQn::VisibleText(100, 50, 10), "line 98\nline 99\n" + std::string(20, 'w'));
    EXPECT_EQ(LogsQn::VisibleText(100, 5, 10), "") << "no room, no text";
    LogsQn::ResetForTests();
    EXPECT_EQ(LogsQn::VisibleText(100, 50, 10), "");
}

/// The consent check runs each time the bridge object is enabled.
class ConsentTest : public HostMessagesTest {
protected:
    // Meant to be called before the bridge boots, since the consent check reads the store as the
    // bridge is enabled.
    void Prefs(const char* key, const char* value) {
        engine::Storage::Prefs().SetString(key, value);
    }
    bool PanelShown() {
        // A missing link counts as not shown: no consent object yet, or no panel set on it.
        ConsentUI* ui = ConsentUI::consentUI.get();
        return ui && ui->consentObj && ui->consentObj->activeSelf();
    }
    bool CloseShown() {
        ConsentUI* ui = ConsentUI::consentUI.get();
        return ui && ui->closeObj && ui->closeObj->activeSelf();
    }
};

TEST_F(ConsentTest, OutsideTheEeaWithAStoredLocationNothingIsAsked) {
    Prefs("isLocationInEeaStr", "false");
    BootWithBridge();
    // A zero count for "new " shows that no host object was made, and the next one that the
    // consent class was not called either.
    EXPECT_EQ(host->Count("new "), 0);
    EXPECT_EQ(host->Count(kConsent), 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_NE(LogsQn::logstr.find("No Location In Eea\r\n"), std::string::npos);
}

TEST_F(ConsentTest, AnUnknownLocationIsLookedUpAndAnEeaPlayerIsAsked) {
    BootWithBridge();
    EXPECT_EQ(host->Count(std::string(kConsent) + "#checkConsentStatus"), 1);
    EXPECT_NE(LogsQn::logstr.find("No Where\r\nbConsentUpdated:False\r\n"), std::string::npos);
    // The lookup answers a few seconds later; the poll reads it every 2 game seconds.
    host->boolFields[std::string(kConsent) + ".isLocationInEea"] = true;
    host->boolFields[std::string(kConsent) + ".bConsentUpdated"] = true;
    EXPECT_FALSE(PanelShown());
    // 130 frames of 1/60 second are about 2.17 seconds, just past one poll.
    RealFrames(130, 1.0 / 60);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(CloseShown()) << "the first question has no way around it";
    EXPECT_EQ(PrefsOnDisk().GetString("isLocationInEeaStr"), "true");
    EXPECT_NE(LogsQn::logstr.find("isLocationInEea:True\r\nShowConsent\r\n"), std::string::npos);

    ConsentUI::consentUI->ConsentNo();
    EXPECT_FALSE(PanelShown());
    // Refusing tells the host and stores "true" under the non-personalized key; accepting, in the
    // next test, stores "false" there.
    EXPECT_EQ(host->Count(std::string(kConsent) + "#setConsentStatusNonP"), 1);
    EXPECT_EQ(PrefsOnDisk().GetString("mShowNonPersonalizedAdRequestsStr"), "true");
}

TEST_F(ConsentTest, AnEeaPlayerWhoHasNotAnsweredIsAskedAtEveryStart) {
    Prefs("isLocationInEeaStr", "true");
    BootWithBridge();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(host->Count(std::string(kConsent) + "#checkConsentStatus"), 0);
    ConsentUI::consentUI->ConsentYes();
    EXPECT_EQ(host->Count(std::string(kConsent) + "#setConsentStatusP"), 1);
    EXPECT_EQ(PrefsOnDisk().GetString("mShowNonPersonalizedAdRequestsStr"), "false");
    // The stored location still says EEA, so the panel stays away because an answer is on disk,
    // even though that answer reads "false".
    FreshProcess();
    Frames();
    EXPECT_FALSE(PanelShown()) << "the stored answer never expires";
}

}  // namespace
