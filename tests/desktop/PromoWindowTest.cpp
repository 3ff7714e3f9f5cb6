// The real menu scene in a window against carrun-promo-server with the
// sample catalogue: the icons come up, the full-screen ad covers the menu
// and keeps its taps, and its close button closes it.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "PromoServer.h"
#include "WindowedGameTest.h"
#include "engine/device/Application.h"
#include "engine/host/Host.h"
#include "host/AdsWL.h"
#include "host/FileManager.h"
#include "host/QnAds.h"
#include "platform/desktop/host/DesktopHost.h"

namespace desktoptest {
namespace {

class PromoWindowTest : public WindowedGameTest {
protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        if (SetUpStopped()) return;
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        FileManager::SetFolder((dir_ / "cache").string());
        server = std::make_unique<promo::PromoServer>(CARRUN_PROMO_SAMPLE);
        ASSERT_TRUE(server->Bind("127.0.0.1", 0));
        server->StartInBackground();
        AdsWL::serviceUrl = "http://127.0.0.1:" + std::to_string(server->port());
        // The windowed game's own host, which opens store pages on the web.
        platform::DesktopHostConfig h;
        h.dataDir = dir_.string();
        engine::Host::Install(std::make_shared<platform::DesktopHost>(h));
        engine_->StartScene("Garage");
    }
    void TearDown() override {
        engine::Host::ResetForTests();
        if (server) server->Stop();
        WindowedGameTest::TearDown();
    }
    /// Frames until every promoted game has its picture (at most 10 s).
    bool FramesUntilPicturesLoaded() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            Frames(1);
            const auto& list = AdsWL::gameWLManager.gameWLS;
            bool all = !list.empty();
            for (const auto& g : list)
                all = all && g->texture;
            if (all) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    /// The pixel a picture drawn at (left, top) shows at its own (x, y).
    static Rgb PictureAt(const engine::Texture& t, int x, int y) {
        const std::uint8_t* p = &t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 24) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    void Click(engine::Rect guiRect) {
        engine::Vec2 c{guiRect.x + guiRect.width / 2, static_cast<float>(engine::Screen::height()) -
                                                          (guiRect.y + guiRect.height / 2)};
        PushMouse(true, c);
        Frames(1);
        PushMouse(false, c);
        Frames(2);
    }

    std::unique_ptr<promo::PromoServer> server;
    std::vector<std::string> opened;
};

TEST_F(PromoWindowTest, IconsShowOnTheMenuAndTheCloseButtonClosesTheFullScreenAd) {
    ASSERT_TRUE(FramesUntilPicturesLoaded());
    Frames(2);
    QnAds* ads = QnAds::qnAds.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->bShowFullAds) << "the full-screen ad comes up once its picture is in";

    const auto& list = AdsWL::gameWLManager.gameWLS;
    const GameWL& icon = *list[0];
    const GameWL& full = *list.back();
    ASSERT_EQ(full.adtype, 1);
    engine::Vec2 at = AdsWL::gameWLManager.menuShowPos * QnAds::xScale;
    engine::Rect fullRect = QnAds::FullRect(full.texture->width, full.texture->height);

    const platform::CapturedFrame& f = Capture();
    // The first icon, a picture of one of the game's cars, at the menu position.
    for (auto [x, y] : {std::pair{6, 6}, {icon.texture->width / 2, icon.texture->height / 2}})
        EXPECT_TRUE(Near(Pixel(f, static_cast<int>(at.x) + x, static_cast<int>(at.y) + y),
                         PictureAt(*icon.texture, x, y)))
            << x << "," << y;
    // The full-screen picture over the middle of the menu.
    int fx = full.texture->width / 3, fy = full.texture->height / 5;
    EXPECT_TRUE(Near(Pixel(f, static_cast<int>(fullRect.x) + fx, static_cast<int>(fullRect.y) + fy),
                     PictureAt(*full.texture, fx, fy)));

    // A click on the picture opens the promoted game; the menu's PLAY button
    // beneath it does not see the click.
    GameState before = GameMgr::Instance->GameState();
    Click(fullRect);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(GameMgr::Instance->GameState(), before);
    EXPECT_TRUE(ads->bShowFullAds);

    Click(QnAds::CloseRect(full.texture->width, full.texture->height, ads->gameCloseTmp->width,
                           ads->gameCloseTmp->height));
    EXPECT_FALSE(ads->bShowFullAds);
    const platform::CapturedFrame& after = Capture();
    EXPECT_FALSE(
        Near(Pixel(after, static_cast<int>(fullRect.x) + fx, static_cast<int>(fullRect.y) + fy),
             PictureAt(*full.texture, fx, fy), 8))
        << "the menu shows again where the picture was";
    EXPECT_EQ(opened.size(), 1u) << "closing opens nothing";
}

}  // namespace
}  // namespace desktoptest
