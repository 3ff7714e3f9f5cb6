/*
 * Checks what the promotion overlay draws in each game state and what a tap on it does. Entry puts
 * games straight into the static AdsWL::gameWLManager, StartOverlay creates the component and runs
 * a frame, Drawn reads that frame's draw commands, and Tap sends a press and runs another. Entries
 * and game state are usually set before StartOverlay, because its first frame can already show and
 * count a full-screen ad. Later changes take effect with the next frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "PromoFixture.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/support/FakeHost.h"
#include "host/GameQn.h"

namespace {

using Kind = engine::GuiDrawCommand::Kind;

// Adds a recording of opened addresses, kept in two lists because web pages and store pages leave
// by different routes.
class QnAdsTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        // Web pages go to the generic opener; store pages through the host.
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        host = FakeHost::Install();
    }
    /// Every address opened so far, by the opener or by the host.
    std::vector<std::string> Opened() const {
        // The opener's addresses come first and the host's after them, so the order across the two
        // routes is not the order of opening.
        std::vector<std::string> all = opened;
        all.insert(all.end(), host->urls.begin(), host->urls.end());
        return all;
    }

    /// The overlay, started; its pictures are 30 x 30 (icon) and 20 x 20 (close).
    QnAds* StartOverlay() {
        engine::GameObject* go = engine::GameObject::Create("QnAds");
        ads = go->AddComponent<QnAds>();
        ads->gameImg = std::make_shared<engine::Texture>("icon", 30, 30);
        ads->gameClose = std::make_shared<engine::Texture>("close", 20, 20);
        Frames();
        return ads;
    }
    /// An entry; with a picture of w x h (already at screen size) when w > 0.
    static std::shared_ptr<GameWL> Entry(int adtype, const std::string& package, int w = 0,
                                         int h = 0) {
        // The texture is set directly and loadTextures is not run, so w and h are the exact size
        // on screen, without the 1.6.
        auto g = std::make_shared<GameWL>();
        g->adtype = adtype;
        g->package = package;
        g->name = package;
        if (w > 0) {
            g->texture = std::make_shared<engine::Texture>(package, w, h);
            g->textureName = "QnAds/" + package;
            // Registered under the same path that the draw commands report, which lets tests
            // recognise an entry by name.
            engine::Resources::Register(g->textureName, engine::TexturePtr(g->texture));
        }
        AdsWL::gameWLManager.addGameWL(g);
        return g;
    }
    /// The pictures drawn in the last frame: resource path and rectangle.
    std::vector<std::pair<std::string, engine::Rect>> Drawn() {
        std::vector<std::pair<std::string, engine::Rect>> out;
        for (const auto& c : Engine().gui().commands())
            if (c.kind == Kind::Texture) out.emplace_back(c.texture, c.rect);
        return out;
    }
    /// A tap at a point of the pass (y down), then a frame.
    void Tap(float x, float y) {
        // Pointer input counts y from the bottom, so the point is mirrored: on a screen 720 high,
        // y = 400 is sent as 320.
        float h = static_cast<float>(engine::Screen::height());
        Engine().input().PushPointer(0, engine::PointerPhase::Down, {x, h - y});
        Engine().input().PushPointer(0, engine::PointerPhase::Up, {x, h - y});
        Frames();
    }

    QnAds* ads = nullptr;
    std::vector<std::string> opened;
    std::shared_ptr<FakeHost> host;
};

TEST_F(QnAdsTest, IconsRunFromTheMenuPositionScaledToTheScreen) {
    // At 1280 wide the factor is 1.6, so 1600 gives 2. Expected sizes double accordingly: a gap of
    // 5 becomes 10 and an icon of 60 becomes 120.
    engine::Screen::SetSize(1600, 960);
    Entry(0, "com.tarnvale.promoa");
    Entry(0, "com.tarnvale.promob");
    StartOverlay();
    EXPECT_FLOAT_EQ(QnAds::xScale, 2);
    EXPECT_FLOAT_EQ(QnAds::yScale, 2);
    EXPECT_FLOAT_EQ(ads->space, 10);
    ASSERT_EQ(ads->gameImgTmp->width, 120);
    ASSERT_EQ(ads->gameCloseTmp->width, 90);
    EXPECT_EQ(ads->gameCloseTmp->height, 92);
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u) << "no picture yet: the placeholder twice";
    EXPECT_EQ(drawn[0].first, "QnAds/gameImgTmp");
    EXPECT_EQ(drawn[0].second, engine::Rect(50, 50, 120, 120));
    // The second icon starts after the first one and the gap: 50 + 120 + 10 = 180.
    EXPECT_EQ(drawn[1].second, engine::Rect(180, 50, 120, 120));
}

TEST_F(QnAdsTest, EachGameStateHasItsPositionAndItsFlag) {
    GameWLManager& m = AdsWL::gameWLManager;
    // Each position has equal x and y and differs from the others, so one number identifies it.
    // They are unscaled: 10 is drawn at 10 x 1.6 = 16.
    m.menuShowPos = {10, 10};
    m.playShowPos = {20, 20};
    m.exitShowPos = {30, 30};
    m.storeShowPos = {40, 40};
    auto all = Entry(0, "p.all", 50, 50);
    // The store and exit flags are set by hand; p.menu leaves them alone and is expected in the
    // menu only.
    all->bStoreShow = all->bExitShow = true;
    Entry(0, "p.menu", 50, 50)->bPlayShow = false;
    StartOverlay();
    struct Case {
        GameStateQn state;
        float x;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {GameStateQn::MENU, 16, {"QnAds/p.all", "QnAds/p.menu"}},
        {GameStateQn::PAUSE, 32, {"QnAds/p.all"}},
        {GameStateQn::GAMEPLAY, 32, {"QnAds/p.all"}},
        {GameStateQn::GAMEOVER, 32, {"QnAds/p.all"}},
        {GameStateQn::EXIT, 48, {"QnAds/p.all"}},
        {GameStateQn::NONE, 64, {"QnAds/p.all"}},
        {GameStateQn::MORE, 64, {"QnAds/p.all"}},
    };
    for (const Case& c : cases) {
        GameQn::gameState = c.state;
        Frames();
        auto drawn = Drawn();
        std::vector<std::string> names;
        for (auto& [n, r] : drawn)
            names.push_back(n);
        EXPECT_EQ(names, c.shown) << static_cast<int>(c.state);
        ASSERT_FALSE(drawn.empty());
        EXPECT_FLOAT_EQ(drawn[0].second.x, c.x);
        EXPECT_FLOAT_EQ(drawn[0].second.y, c.x);
        if (drawn.size() > 1) {
            // The next icon follows after the width of 50 and the scaled gap, 5 x 1.6 = 8.
            EXPECT_FLOAT_EQ(drawn[1].second.x, c.x + 50 + 8);
        }
    }
}

TEST_F(QnAdsTest, TheFullScreenAdShowsAtOnceClosesAndComesBackAfterItsInterval) {
    auto full = Entry(1, "com.tarnvale.promoa", 400, 300);
    full->showinterval = 1;
    full->showcount = 2;
    StartOverlay();
    EXPECT_TRUE(ads->bShowFullAds) << "the first eligible draw shows it";
    EXPECT_EQ(full->hasShowCount, 1);
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    // Centred on the screen: (1280 - 400) / 2 = 440 and (720 - 300) / 2 = 210.
    EXPECT_EQ(drawn[0].second, engine::Rect(440, 210, 400, 300));
    EXPECT_EQ(drawn[1].first, "QnAds/gameCloseTmp");
    // The height is cut to a whole number, 46 x 1.6 = 73.6 giving 73. The right edges meet: 440 +
    // 400 - 72 = 768.
    EXPECT_EQ(drawn[1].second, engine::Rect(768, 210, 72, 73))
        << "45 x 46 scaled, inside the top-right corner";

    Tap(600, 400);  // the picture: opens the game, stays up
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_TRUE(ads->bShowFullAds);

    Tap(804, 246);  // the close button
    EXPECT_FALSE(ads->bShowFullAds);
    EXPECT_TRUE(ads->bSwitchPage);
    // The waiting time runs from the closing, not from when the ad appeared.
    EXPECT_FLOAT_EQ(ads->preShowTime, engine::Time::time());
    EXPECT_EQ(Opened().size(), 1u) << "closing opens nothing";

    // More than the interval of game time later it is back, once more only.
    float closedAt = ads->preShowTime;
    FramesUntil([&] { return ads->bShowFullAds; }, 5);
    EXPECT_GT(engine::Time::time() - closedAt, 1.0f);
    EXPECT_EQ(full->hasShowCount, 2);
    Tap(804, 246);
    Frames(120);
    EXPECT_FALSE(ads->bShowFullAds) << "showcount reached";
}

TEST_F(QnAdsTest, FullScreenAdsNeedAPictureAndStayAwayFromARun) {
    Entry(1, "p.nopicture");
    // Set before the overlay starts, so that its very first frame already belongs to a run.
    GameQn::gameState = GameStateQn::GAMEPLAY;
    auto full = Entry(1, "p.full", 200, 100);
    StartOverlay();
    EXPECT_FALSE(ads->bShowFullAds);
    EXPECT_TRUE(Drawn().empty());
    GameQn::gameState = GameStateQn::PAUSE;
    Frames();
    EXPECT_TRUE(ads->bShowFullAds);
    // The two draws are the picture and its close button.
    ASSERT_EQ(Drawn().size(), 2u) << "only the entry with a picture is drawn";
    EXPECT_EQ(full->hasShowCount, 1);
}

TEST_F(QnAdsTest, TwoFullScreenEntriesShareTheShowingAndOnlyTheFirstCountsIt) {
    auto first = Entry(1, "p.first", 300, 200);
    auto second = Entry(1, "p.second", 200, 100);
    StartOverlay();
    std::vector<std::string> names;
    for (auto& [n, r] : Drawn())
        names.push_back(n);
    // Each ad is followed by its own close button before the next ad is drawn, so the second pair
    // lies on top.
    EXPECT_EQ(names, (std::vector<std::string>{"QnAds/p.first", "QnAds/gameCloseTmp",
                                               "QnAds/p.second", "QnAds/gameCloseTmp"}));
    EXPECT_EQ(first->hasShowCount, 1);
    EXPECT_EQ(second->hasShowCount, 0);
}

TEST_F(QnAdsTest, AGameOpensOnItsPageOrNotAtAll) {
    // An empty second value means that nothing may be opened. A plain package becomes a store
    // address and web addresses pass unchanged; "httpx:evil" shows that merely starting with
    // "http" is not enough.
    const std::pair<std::string, std::string> cases[] = {
        {"com.tarnvale.promoa", "market://details?id=com.tarnvale.promoa"},
        {"http://example.com/game", "http://example.com/game"},
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"https://example.com/a b", ""},
        {"httpx:evil", ""},
        {"javascript:alert(1)", ""},
        {"com.tarnvale.promoa;rm -rf", ""},
        {"", ""},
    };
    for (const auto& [package, url] : cases) {
        // Both lists are emptied, since Opened joins them and an address from the previous row
        // would count again.
        opened.clear();
        host->urls.clear();
        GameWL g;
        g.package = package;
        QnAds::OpenGame(g);
        EXPECT_EQ(Opened(),
                  url.empty() ? std::vector<std::string>{} : std::vector<std::string>{url})
            << package;
    }
}

TEST_F(QnAdsTest, AnIconTapOpensItsGame) {
    Entry(0, "com.tarnvale.promob", 60, 60);
    StartOverlay();
    // The icon's corner is at 40, and 30 more reaches the middle of its 60 x 60 picture.
    Tap(40 + 30, 40 + 30);
    EXPECT_EQ(Opened(), std::vector<std::string>{"market://details?id=com.tarnvale.promob"});
}

TEST_F(QnAdsTest, AHostScreenInFrontHidesTheOverlay) {
    Entry(0, "com.tarnvale.promob", 60, 60);
    auto full = Entry(1, "com.tarnvale.promoa", 400, 300);
    host->screenUp = true;
    StartOverlay();
    EXPECT_TRUE(Drawn().empty());
    // This point lies on the icon's place, so the tap would open the game if the overlay were
    // taking input.
    Tap(70, 70);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(full->hasShowCount, 0) << "not shown behind the host's screen";
    host->screenUp = false;
    Frames();
    // The icon, the full-screen picture and its close button.
    EXPECT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(full->hasShowCount, 1);
}

TEST_F(QnAdsTest, TapsOnTheOverlayNeverReachTheWidgetsBeneath) {
    // A canvas button filling the screen lies under the full-screen ad.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* under = engine::GameObject::Create("btnUnder", canvas->transform());
    // Anchors from corner to corner with no offsets stretch the button over the canvas, so it lies
    // beneath each point tapped below.
    engine::RectTransform::Of(under)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    under->AddComponent<engine::Image>();
    int clicks = 0;
    under->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Entry(1, "com.tarnvale.promoa", 400, 300);
    StartOverlay();
    Tap(600, 400);  // the picture
    Tap(804, 246);  // the close button
    // Checked after both taps, because the one that closes the ad must not fall through to the
    // button either.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ads->bShowFullAds);
    // The same point as the first tap now reaches the button, which proves that the overlay had
    // been holding the taps back.
    Tap(600, 400);  // the ad is gone: the button answers
    EXPECT_EQ(clicks, 1);
}

}  // namespace
