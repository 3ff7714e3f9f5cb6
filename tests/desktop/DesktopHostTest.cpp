// The desktop host on its own: reward breaks and their caps, house cards and
// their frequency, the local leaderboard, consent, analytics and store pages.
// No window is needed: its screens are widgets in the engine's world.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/DateTime.h"
#include "engine/device/Screen.h"
#include "engine/host/Host.h"
#include "engine/host/HostClass.h"
#include "engine/host/HostObject.h"
#include "engine/host/HouseAds.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/host/DesktopHost.h"
#include "platform/desktop/host/EeaRegion.h"
#include "platform/desktop/host/HostScreens.h"
#include "platform/desktop/host/LocalAnalytics.h"
#include "platform/desktop/host/StorePages.h"

namespace {

using platform::DesktopHost;
namespace fs = std::filesystem;

// Noon unless an hour is given. The result is dereferenced unchecked, so d must be a real day of
// December and hour a real hour.
engine::DateTime Day(int d, int hour = 12) {
    return *engine::DateTime::TryCreate(2026, 12, d, hour);
}

// Runs the host against a real engine with its clock, browser and message receiver replaced by
// members of the fixture. A test adjusts Config() if it needs to, calls Make(), acts through the
// class names the game uses, runs frames, and then looks at the recorded messages, the host's
// screens or its store.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's files.
        dir = fs::temp_directory_path() /
              ("carrun-host-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The installed host and the card inventory are shared by the whole process, so what an
        // earlier test left must go first.
        engine::Host::ResetForTests();
        engine::HouseAds::ResetForTests();
        // The lambda reads the member at each call, so a test moves the clock just by assigning to
        // now.
        engine::DateTime::SetClockOverride([this] { return now; });
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine_ = std::make_unique<engine::Engine>(1);
        // Both scenes have empty builders, so the widgets found later come from the host or from
        // the test itself. A reward break in Garage counts as a coin break, one in Play0 as a
        // continue.
        for (const char* scene : {"Garage", "Play0"})
            engine::SceneManager::AddScene(scene, scene[0] == 'G' ? 0 : 1, [] {});
        engine_->StartScene("Garage");
        engine::Host::SetReceiver([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override {
        // The host's screens are widgets in the engine's world, so the host is let go before the
        // engine.
        host.reset();
        engine::Host::ResetForTests();
        engine_.reset();
        engine::HouseAds::ResetForTests();
        engine::Resources::Clear();
        // The override captures this fixture and must not be called once the fixture is gone.
        engine::DateTime::ResetClockOverride();
        engine::Application::Reset();
        std::error_code ec;
        // With an error code a failed removal does not throw out of the teardown.
        fs::remove_all(dir, ec);
    }

    // Store and logs both go to the test's own folder. The region is read through the member, so a
    // test sets inEea and not the configuration, and runContext supplies the car and mode that
    // leaderboard rows are expected to carry.
    platform::DesktopHostConfig Config() {
        platform::DesktopHostConfig c;
        c.dataDir = dir.string();
        c.stateDir = dir.string();
        c.builtInCards = {{"Built in", "A card about the game.", nullptr, "com.tarnvale.carrun"}};
        c.inEea = [this] { return inEea; };
        c.runContext = [] { return std::make_pair(std::string("Car 1"), std::string("Two way")); };
        return c;
    }
    // The files in dir are left alone, so a second call acts as a new process that reads what the
    // first host stored.
    DesktopHost& Make(platform::DesktopHostConfig c) {
        host.reset();
        host = std::make_shared<DesktopHost>(std::move(c));
        engine::Host::Install(host);
        return *host;
    }
    DesktopHost& Make() { return Make(Config()); }
    /// Shows a tip over a menu-like screen (or over results that leave only
    /// the bottom edge free) in a w x h window and checks what it covers.
    void CheckTipPlace(int w, int h, bool results);

    /// Frames of dt real seconds each.
    void Frames(int n, double dt = 0.25) {
        // At the default step four frames make a second, which is how the frame counts in the
        // tests are to be read.
        for (int i = 0; i < n; ++i)
            engine_->Frame(dt);
    }
    // The extra frame lets the requested scene change take effect before the test goes on.
    void LoadScene(const char* name) {
        engine::SceneManager::LoadScene(name);
        Frames(1);
    }
    // Goes by class and method name, as the game does, so the lookup of those names is tested
    // along with the behaviour.
    static void Ads(const char* method, engine::HostInterface::Args args = {}) {
        engine::HostClass("qn.qnsdk.AdsManager").CallStatic(method, args);
    }
    static bool HasReward() {
        return engine::HostClass("qn.qnsdk.AdsManager").CallStaticBool("hasRewardAds");
    }
    static void Games(const char* method, engine::HostInterface::Args args = {}) {
        engine::HostClass("qn.qnsdk.PlayGameManager").CallStatic(method, args);
    }
    // Whole messages are compared, so "NotAdmobFull" is not counted for "AdmobFull".
    int Count(const std::string& m) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), m));
    }

    fs::path dir;
    engine::DateTime now = Day(23);
    bool inEea = false;
    std::vector<std::string> messages;
    std::vector<std::string> opened;
    std::shared_ptr<DesktopHost> host;

private:
    std::unique_ptr<engine::Engine> engine_;
};

// Two breaks are played: one skipped after about five seconds, which must neither pay nor use up
// one of the day's five, and one left to run, which must do both exactly once.
TEST_F(DesktopHostTest, ARewardBreakPaysOnlyWhenItRunsToItsEnd) {
    DesktopHost& h = Make();
    Ads("showRewardedVideoAd");
    Frames(1);
    ASSERT_EQ(h.screens().modalName(), "HostRewardBreak");
    Frames(20);                   // five seconds
    h.screens().CloseByPlayer();  // skip
    EXPECT_NE(h.screens().tipShown(), "") << "a skip says why nothing came";
    // Fifteen more seconds, longer than the break had left, so a reward that was merely delayed
    // would show up.
    Frames(60);
    EXPECT_EQ(Count("AdmobReward"), 0);
    EXPECT_EQ(h.caps().CoinBreaksLeft("2026-12-23"), 5);

    Ads("showRewardedVideoAd");
    // Stops a quarter of a second short of ten seconds, when nothing may have been paid yet.
    Frames(39);  // 9.75 s
    EXPECT_EQ(Count("AdmobReward"), 0);
    Frames(2);
    // Ten further seconds give the break time to close and would reveal a second payment.
    Frames(40);
    EXPECT_EQ(Count("AdmobReward"), 1);
    EXPECT_FALSE(h.screens().modalOpen());
    EXPECT_EQ(h.caps().CoinBreaksLeft("2026-12-23"), 4);
}

// The cap is cut to two and the break to one second, so that six frames, 1.5 seconds, see each
// break through.
TEST_F(DesktopHostTest, FreeCoinBreaksAreCappedPerLocalDayAndAClockSetBackKeepsTheCap) {
    auto cfg = Config();
    cfg.coinBreaksPerDay = 2;
    cfg.rewardBreakSeconds = 1;
    Make(cfg);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(HasReward());
        Ads("showRewardedVideoAd");
        Frames(6);
    }
    EXPECT_EQ(Count("AdmobReward"), 2);
    EXPECT_FALSE(HasReward());
    // The game may ask without checking hasRewardAds first, so the host has to refuse by itself
    // and say why.
    Ads("showRewardedVideoAd");
    Frames(6);
    EXPECT_FALSE(host->screens().modalOpen()) << "no break opens once the cap is used";
    EXPECT_NE(host->screens().tipShown().find("No free coins left today"), std::string::npos);
    EXPECT_EQ(Count("AdmobReward"), 2);

    // The count is in the host's store: a new process finds it.
    Make(cfg);
    EXPECT_FALSE(HasReward());
    // The 22nd differs from the stored 23rd, so a check for merely another date would hand out
    // fresh breaks here. Only a later day may do that.
    now = Day(22, 23);  // the clock set back a day
    EXPECT_FALSE(HasReward());
    now = Day(23, 23);
    EXPECT_FALSE(HasReward());
    now = Day(24, 0);  // local midnight
    EXPECT_TRUE(HasReward());
}

// During a run the limit is one break per load of the scene, counted apart from the daily coin
// breaks, which are still at five in the end.
TEST_F(DesktopHostTest, OneContinuePerRun) {
    auto cfg = Config();
    cfg.rewardBreakSeconds = 1;
    Make(cfg);
    LoadScene("Play0");
    EXPECT_TRUE(HasReward());
    Ads("showRewardedVideoAd");
    Frames(6);
    EXPECT_EQ(Count("AdmobReward"), 1);
    EXPECT_FALSE(HasReward());
    Ads("showRewardedVideoAd");
    Frames(6);
    EXPECT_EQ(Count("AdmobReward"), 1);
    LoadScene("Play0");  // a restart is a new run
    EXPECT_TRUE(HasReward());
    EXPECT_EQ(host->caps().CoinBreaksLeft("2026-12-23"), 5) << "continues are not coin breaks";
}

// Time is counted in frames of a quarter second: 720 frames are three minutes. The test checks the
// wait after the start and again after a card, and that a refused request answers with
// NotAdmobFull instead of staying silent.
TEST_F(DesktopHostTest, HouseCardsComeAtMostEveryThreeMinutesAndNeverWithoutHouseAds) {
    DesktopHost& h = Make();
    Ads("showInterstitialAdOnly");
    Frames(1);
    // The whole list is compared, so the request must have given exactly one answer.
    EXPECT_EQ(messages, std::vector<std::string>{"NotAdmobFull"});
    Ads("showInterstitialAd");
    Frames(1);
    EXPECT_EQ(messages.back(), "NotAdmobFull") << "not in the first three minutes of play";
    Frames(720);
    // No promotions have been set yet, so the card that opens here is the built-in one from
    // Config().
    Ads("showInterstitialAd");
    Frames(1);
    EXPECT_EQ(messages.back(), "AdmobFullOpened");
    EXPECT_EQ(h.screens().modalName(), "HostCard");
    h.screens().CloseByPlayer();
    Frames(240);  // a minute
    Ads("showInterstitialAd");
    Frames(1);
    EXPECT_EQ(messages.back(), "NotAdmobFull");
    EXPECT_FALSE(h.screens().modalOpen());
    // 240, 1 and 490 frames come to 182.75 seconds since the last card was closed.
    Frames(490);  // past three minutes
    auto picture = std::make_shared<engine::Texture>("promo", 2, 2);
    engine::HouseAds::SetInventory({{"Promoted", "From the promotion list.", picture, "com.x.y"}});
    Ads("showInterstitialAd");
    Frames(1);
    EXPECT_EQ(messages.back(), "AdmobFullOpened");
    EXPECT_EQ(h.screens().modalName(), "HostCard");
    EXPECT_NE(engine::GameObject::Find("txtHostTitle"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("txtHostTitle")->GetComponent<engine::Text>()->text,
              "Promoted");
    // The card shows the promotion's own picture.
    auto* img = engine::GameObject::Find("imgCard")->GetComponent<engine::Image>();
    ASSERT_FALSE(img->sprite.empty());
    // The same pointer is expected, so the sprite's name must lead to the very texture of the
    // promotion and not to a copy.
    EXPECT_EQ(engine::Resources::Load<engine::Texture>(img->sprite).get(), picture.get());
}

// Covers which scores enter the board, their order, the details stored with them, and that
// achievements and scores are both there after a restart.
TEST_F(DesktopHostTest, TheLeaderboardKeepsTheBestTenRunsWithTheirCarAndMode) {
    Make();
    // Twelve scores are sent, 40 among them twice. Eleven different ones remain, so with room for
    // ten the lowest, 1, drops out.
    for (long long s : {5, 40, 12, 40, 7, 3, 90, 1, 66, 20, 8, 2})
        Games("submitScore", {"board", std::to_string(s)});
    // Not numbers, nothing scored, no board: nothing is added.
    for (const char* bad : {"", "12x", "-1", "0", "99999999999999999999"})
        Games("submitScore", {"board", bad});
    Games("submitScore", {"", "10"});
    std::vector<platform::LeaderboardEntry> board = host->store().Leaderboard("board");
    // Must stop the test on failure, since rows are indexed below.
    ASSERT_EQ(board.size(), 10u);
    std::vector<long long> scores;
    for (const auto& e : board)
        scores.push_back(e.score);
    EXPECT_EQ(scores, (std::vector<long long>{90, 66, 40, 20, 12, 8, 7, 5, 3, 2}))
        << "the same record sent twice is one run";
    // Car and mode come from runContext in Config(), the date from the fixture's clock.
    EXPECT_EQ(board[0].car, "Car 1");
    EXPECT_EQ(board[0].mode, "Two way");
    EXPECT_EQ(board[0].date, "2026-12-23T12:00:00");

    Games("unlockAchievement", {"best5"});
    // Unlocking again must not add a second entry.
    Games("unlockAchievement", {"best5"});
    ASSERT_EQ(host->store().achievements().size(), 1u);

    // A new process reads both back.
    Make();
    EXPECT_EQ(host->store().Leaderboard("board").size(), 10u);
    EXPECT_EQ(host->store().achievements().size(), 1u);
    Games("showLeaderboard");
    Frames(1);
    EXPECT_EQ(host->screens().modalName(), "HostLeaderboard");
}

// The three texts are damaged in different ways: one is not JSON, one has a number where the store
// expects something else, and one has an array at the top. Each must lead to an empty store, a
// warning and a kept copy of the bad file.
TEST_F(DesktopHostTest, ADamagedStoreIsSetAsideAndTheHostStartsAfresh) {
    for (const char* damaged : {"{not json", "{\"rewards\": 3}", "[]"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(dir / "host.json") << damaged;
        // The capture starts before Make() so that the warning given on reading the store is
        // caught.
        engine::ScopedLogCapture log;
        Make();
        EXPECT_EQ(host->store().coinBreaks(), 0);
        EXPECT_TRUE((*log).Contains(engine::LogLevel::Warning, "could not be read"));
        // Each matching name adds one, as the comparison yields a bool.
        int kept = 0;
        for (const auto& e : fs::directory_iterator(dir))
            kept += e.path().filename().string().rfind("host.json.corrupt-", 0) == 0;
        EXPECT_GE(kept, 1);
        // A score makes the host save, which has to bring back a good host.json beside the copy.
        Games("submitScore", {"board", "5"});
        EXPECT_TRUE(fs::exists(dir / "host.json"));
        struct stat st {};
        ASSERT_EQ(::stat((dir / "host.json").c_str(), &st), 0);
        // The mask drops the file type bits; what is left must let only the owner read and write.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // Copies are removed so that the next round counts only its own.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("host.json.corrupt-", 0) == 0)
                fs::remove(e.path());
    }
}

// The game starts the lookup on an object and then polls static fields of the class with the same
// name. The answer must not be there when the call returns, but has to arrive within the twelve
// frames, three seconds, that follow.
TEST_F(DesktopHostTest, TheConsentLookupAnswersAFewFramesLater) {
    inEea = true;
    Make();
    // One handle makes the calls and the other reads the static fields, both under the same class
    // name.
    engine::HostObject consent("com.admob.eu.consent.AdMobEUConsent");
    engine::HostClass statics("com.admob.eu.consent.AdMobEUConsent");
    ASSERT_TRUE(consent.valid());
    consent.Call("checkConsentStatus");
    EXPECT_FALSE(statics.GetStaticBool("bConsentUpdated"));
    Frames(12);
    EXPECT_TRUE(statics.GetStaticBool("bConsentUpdated"));
    EXPECT_TRUE(statics.GetStaticBool("isLocationInEea"));
    consent.Call("setConsentStatusNonP");
    EXPECT_EQ(host->store().consent(), "non-personalised");
    EXPECT_EQ(engine::HostClass("qn.qnsdk.ads.AdsId").GetStaticString("privacyPolicyUrl"),
              Config().privacyPolicyUrl);
    Ads("showConsentDialog");
    Frames(1);
    EXPECT_EQ(host->screens().modalName(), "HostConsent");
}

// The table shows that either an EEA time zone or an EEA locale is enough: Berlin counts with an
// American locale, and New York with a French one. London and Zurich are European zones outside
// the EEA.
TEST_F(DesktopHostTest, EeaCountriesByZoneAndLocale) {
    using platform::EeaRegion;
    struct Case {
        const char* zone;
        const char* locale;
        bool eea;
    };
    // Zones appear in the forms TZ can take, plain, after a colon or as a zoneinfo path, and
    // locales with and without an encoding or a modifier such as @euro.
    const Case cases[] = {
        {"Europe/Berlin", "en_US.UTF-8", true},
        {":Europe/Oslo", "", true},
        {"/usr/share/zoneinfo/Europe/Lisbon", "C", true},
        {"Europe/London", "en_GB.UTF-8", false},
        {"Europe/Zurich", "de_CH.UTF-8", false},
        {"America/New_York", "fr_FR.UTF-8", true},
        {"UTC", "pl_PL@euro", true},
        {"Asia/Tokyo", "ja_JP.UTF-8", false},
        {"", "", false},
        {"Etc/UTC", "C.UTF-8", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EeaRegion::Decide(c.zone, c.locale), c.eea) << c.zone << " " << c.locale;
    // The country is the part between the underscore and the dot.
    EXPECT_EQ(EeaRegion::CountryOfLocale("de_AT.UTF-8"), "AT");
}

// Market addresses are rewritten to the store's web page and web addresses pass unchanged. The
// launcher in the fixture records what reaches it, so opened holds what a browser would have been
// given.
TEST_F(DesktopHostTest, StorePagesOpenTheirWebAddressAndOddIdsAreRefused) {
    DesktopHost& h = Make();
    const std::string web = "https://play.google.com/store/apps/details?id=";
    EXPECT_TRUE(h.OpenURL("market://details?id=com.tarnvale.promob"));
    EXPECT_TRUE(h.OpenURL("https://example.com/privacy"));
    EXPECT_EQ(opened, (std::vector<std::string>{web + "com.tarnvale.promob",
                                                "https://example.com/privacy"}));
    // Ids that would change the address they are put into, and schemes that are not the web.
    for (const char* url :
         {"market://details?id=", "market://details?id=a b", "market://details?id=x&y=1",
          "market://details?id=com..x", "market://details?id=1abc", "file:///etc/passwd",
          "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(h.OpenURL(url));
    }
    // Still the two from above: the refused addresses did not reach the launcher at all.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_NE(h.screens().tipShown(), "");

    // No browser: the player is told, with the address.
    engine::Application::SetUrlLauncher([](const std::string&) { return false; });
    // The id itself is accepted here; false comes from the launcher, and the tip must carry the
    // full address so that the player can open it by hand.
    EXPECT_FALSE(h.OpenURL("market://details?id=test"));
    EXPECT_NE(h.screens().tipShown().find(web + "test"), std::string::npos);
}

// An app counts as installed when a folder holds its id with .desktop added. The first folder does
// not exist and has to be passed over without ending the search.
TEST_F(DesktopHostTest, InstalledAppsAreFoundByTheirLauncherEntry) {
    fs::create_directories(dir / "apps" / "applications");
    std::ofstream(dir / "apps" / "applications" / "com.tarnvale.carrun.desktop")
        << "[Desktop Entry]\n";
    std::vector<std::string> dirs = {(dir / "nothing").string(),
                                     (dir / "apps" / "applications").string()};
    EXPECT_TRUE(platform::StorePages::HasLauncher("com.tarnvale.carrun", dirs));
    EXPECT_FALSE(platform::StorePages::HasLauncher("com.android.vending", dirs));
    // An id with a path in it must find nothing.
    EXPECT_FALSE(
        platform::StorePages::HasLauncher("../apps/applications/com.tarnvale.carrun", dirs));
}

// The clipboard is a hook on the host, replaced here because there is no window. The text must
// arrive unchanged and the player must be told where it went.
TEST_F(DesktopHostTest, ShareGoesToTheClipboardWithATip) {
    DesktopHost& h = Make();
    std::string clip;
    h.setClipboard = [&](const std::string& t) {
        clip = t;
        return true;
    };
    engine::HostIntent send;
    send.action = engine::HostIntent::ACTION_SEND;
    send.text = "carrun Great Game. Download Url https://x/details?id=com.tarnvale.carrun";
    EXPECT_TRUE(h.StartActivity(send));
    EXPECT_EQ(clip, send.text);
    EXPECT_NE(h.screens().tipShown().find("clipboard"), std::string::npos);
}

// A widget of a game screen on a 1280 x 720 canvas: its centre from the
// canvas's top-left corner, and its size.
engine::GameObject* Widget(engine::Transform* parent, bool control, engine::Vec2 centre,
                           engine::Vec2 size, float alpha = 1) {
    auto* go = engine::GameObject::Create(control ? "btn" : "txt", parent);
    // Anchored to the top-left corner, where y grows upwards, so a distance down from the top is
    // negated: a centre of 640, 90 is placed at 640, -90.
    engine::RectTransform::Of(go)->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {centre.x, -centre.y}, size);
    if (control) {
        // The alpha changes only the picture. At 0 the widget is invisible but is still a button.
        go->AddComponent<engine::Image>()->color = engine::Color(0.3f, 0.3f, 0.4f, alpha);
        go->AddComponent<engine::Button>();
    } else {
        go->AddComponent<engine::Text>()->text = "CAR RUN";
    }
    return go;
}

// Each layout is tried at the reference size and in a window of 480 x 270, where everything is
// 0.375 times as large and the tip has the least room.
TEST_F(DesktopHostTest, TipsCoverNoTitleOrControlOfTheScreenBeneath) {
    struct Case {
        const char* what;
        int w, h;
        bool results;  // a screen with only its bottom edge free
    };
    for (const Case& c :
         {Case{"menu", 1280, 720, false}, Case{"menu, smallest", 480, 270, false},
          Case{"results", 1280, 720, true}, Case{"results, smallest", 480, 270, true}}) {
        SCOPED_TRACE(c.what);
        CheckTipPlace(c.w, c.h, c.results);
        Frames(1);  // the screens of this case go away
    }
    // The screen size is shared by the whole process and has to be put back for later tests.
    engine::Screen::SetSize(1280, 720);
}

// Builds one screen, collects in taken the widgets a tip must stay clear of, shows a tip and
// compares rectangles. It uses a HostScreens of its own, so no host is needed.
void DesktopHostTest::CheckTipPlace(int w, int h, bool results) {
    engine::Screen::SetSize(w, h);
    auto* canvas = engine::GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Transform* t = canvas->transform();
    std::vector<engine::GameObject*> taken;
    if (results) {
        // Below a backdrop that hides it, a button anywhere is no longer on screen.
        Widget(t, true, {640, 100}, {900, 60});
        auto* shade = engine::GameObject::Create("Shade", t);
        // Anchors from corner to corner with no extra size make the shade cover the whole canvas.
        engine::RectTransform::Of(shade)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        shade->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.8f);
        taken.push_back(Widget(t, false, {640, 90}, {620, 110}));
        // Eight buttons 50 high with gaps of 10, too narrow for a tip to slip between.
        for (float y = 200; y <= 620; y += 60)
            taken.push_back(Widget(t, true, {640, y}, {700, 50}));
        // Reaches down to 665 of 720 units, so only the lowest 55 are free. A place that looks
        // empty is still taken if a press there does something.
        taken.push_back(Widget(t, true, {640, 650}, {700, 30}, 0.0f));  // clear, still pressed
    } else {
        // The title where tips used to go, a corner button, play and a row.
        taken.push_back(Widget(t, true, {130, 50}, {220, 64}));
        taken.push_back(Widget(t, false, {640, 130}, {900, 120}));
        taken.push_back(Widget(t, false, {640, 215}, {900, 50}));
        taken.push_back(Widget(t, true, {640, 380}, {380, 110}));
        // Centres run from 220 to 1060 with 20 units between neighbours, which closes off the
        // middle of the lower part.
        for (int i = 0; i < 5; ++i)
            taken.push_back(Widget(t, true, {220.0f + 210 * i, 550}, {190, 64}));
    }
    platform::HostScreens screens;
    screens.Tip("Share text copied to the clipboard: paste it anywhere.");
    engine::GameObject* tip = engine::GameObject::Find("HostTip");
    ASSERT_NE(tip, nullptr);
    const engine::Rect box = engine::RectTransform::ScreenRectOf(tip);
    // A tip outside the window would overlap nothing and pass the checks below, so it must first
    // be shown to lie within the height.
    EXPECT_GE(box.yMin(), 0);
    EXPECT_LE(box.yMax(), static_cast<float>(h));
    for (engine::GameObject* go : taken) {
        const engine::Rect r = engine::RectTransform::ScreenRectOf(go);
        // Two rectangles are apart when one ends before the other begins on either axis; touching
        // edges are allowed.
        EXPECT_TRUE(box.xMax() <= r.xMin() || r.xMax() <= box.xMin() || box.yMax() <= r.yMin() ||
                    r.yMax() <= box.yMin())
            << go->name << " at " << r.x << "," << r.y << " under the tip at " << box.x << ","
            << box.y << " " << box.width << "x" << box.height;
    }
    EXPECT_EQ(screens.tipShown(), "Share text copied to the clipboard: paste it anywhere.");
    engine::Destroy(canvas);
}

// Checks the writer alone with a limit of 300 bytes, then the same file through the host. Eleven
// lines of sixty bytes or more go well past the limit, so an older file has to appear.
TEST_F(DesktopHostTest, AnalyticsAreLocalJsonLinesRotatedAtTheirSize) {
    platform::LocalAnalytics analytics(dir.string(), 300);
    for (int i = 0; i < 10; ++i)
        analytics.Write("event", "run_" + std::to_string(i));
    analytics.Write("score", "best", "42");
    const fs::path file = dir / "analytics.jsonl";
    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(fs::exists(dir / "analytics.jsonl.1"));
    // The 120 bytes on top leave room for the one line that carries the file over its limit.
    EXPECT_LE(fs::file_size(dir / "analytics.jsonl.1"), 300u + 120u);
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        last = line;
    // The whole line is compared: the keys stand in alphabetical order and the value is written as
    // a string, not a number.
    EXPECT_EQ(
        last,
        "{\"kind\":\"score\",\"name\":\"best\",\"time\":\"2026-12-23T12:00:00\",\"value\":\"42\"}");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Through the host's classes, as the game calls them.
    Make();
    // Config() names the same folder, so these events are added to the file examined above.
    engine::HostClass("qn.qnsdk.firebase.FirebaseQn").CallStatic("event", {"menu_open"});
    Ads("setScreenName", {"Garage"});
    // A new stream is needed, as the first one has already run to its end.
    std::ifstream again(file);
    std::stringstream all;
    all << again.rdbuf();
    EXPECT_NE(all.str().find("\"name\":\"menu_open\""), std::string::npos);
    EXPECT_NE(all.str().find("\"kind\":\"screen\""), std::string::npos);
}

}  // namespace
