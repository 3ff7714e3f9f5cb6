// The real game in a window: the first map's run with its HUD, played by
// the built-in driver or by a pointer on the on-screen pedal.
#include <memory>
#include <set>
#include <string>

#include <SDL.h>

#include "WindowedGameTest.h"
#include "driver/Autopilot.h"
#include "driver/HudControls.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

namespace desktoptest {
namespace {

class GameWindowTest : public WindowedGameTest {
protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        if (SetUpStopped()) return;
        engine_->StartScene("Play0");
    }
    static std::string SpeedText() {
        engine::GameObject* go = engine::GameObject::Find("txtCurrentSpeed");
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    static engine::GameObject* ActivePedal() {
        for (const char* n : {"btnThrottleG", "btnThrottleA", "btnThrottleW"})
            if (engine::GameObject* go = engine::GameObject::Find(n)) return go;
        return nullptr;
    }
};

TEST_F(GameWindowTest, DriverRunShowsTheRoadAndTheHud) {
    auto* driver = engine::GameObject::Create("Autopilot");
    driver->AddComponent<Autopilot>(std::make_unique<HudControls>());
    Frames(300);  // the countdown and a couple of seconds of driving
    const platform::CapturedFrame& f = Capture();
    ASSERT_GT(f.width, 0);

    // Not a blank or single-colour frame: sky, road, cars and widgets.
    std::set<int> colours;
    for (int y = 0; y < f.height; y += 4)
        for (int x = 0; x < f.width; x += 4) {
            Rgb p = Pixel(f, x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    EXPECT_GT(colours.size(), 200u);

    // The road below the horizon is dark grey asphalt in the middle of the view.
    Rgb road = Pixel(f, f.width / 2, f.height * 3 / 5);
    EXPECT_LT(std::abs(road.r - road.b), 40);
    // The speed read-out is on screen with its text.
    engine::GameObject* speed = engine::GameObject::Find("txtCurrentSpeed");
    ASSERT_NE(speed, nullptr);
    EXPECT_FALSE(SpeedText().empty());
    int sx, sy;
    CentreOf(f, speed, sx, sy);
    std::set<int> inBox;
    for (int dy = -20; dy <= 20; dy += 2)
        for (int dx = -60; dx <= 60; dx += 2) {
            Rgb p = Pixel(f, sx + dx, sy + dy);
            inBox.insert(p.r + 256 * p.g + 65536 * p.b);
        }
    EXPECT_GT(inBox.size(), 3u) << "the speed box shows glyphs, not a flat colour";
}

TEST_F(GameWindowTest, HoldingThePedalWithTheMouseRaisesTheSpeedShown) {
    Frames(200);  // past the countdown: the car coasts at its floor speed
    engine::GameObject* pedal = ActivePedal();
    ASSERT_NE(pedal, nullptr);
    const std::string before = SpeedText();
    PushMouse(true, engine::RectTransform::ScreenRectOf(pedal).center());
    Frames(120);
    const std::string held = SpeedText();
    PushMouse(false, engine::RectTransform::ScreenRectOf(pedal).center());
    Frames(2);
    EXPECT_NE(before, held);
    EXPECT_GT(std::stoi(held), std::stoi(before));
}

}  // namespace
}  // namespace desktoptest
