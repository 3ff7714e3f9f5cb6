#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/desktop/GlRenderer.h"

namespace desktoptest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class DesktopRenderTest : public DesktopTest {
protected:
    // An orange sky keeps the blue box in the mirror easy to tell apart.
    static constexpr Color kSky{0.7f, 0.45f, 0.2f, 1};

    void BuildWorld() {
        AddSun();
        AddCamera("Main", {0, 1, -6}, 0, kSky);
        Box("Red", {0, 1, 0}, {2, 2, 2}, Color::red());
        Box("Green", {3, 1, 0}, {2, 2, 2}, Color::green());
        // Below the eye: its sunlit top shows, not the shaded inside of its far side.
        Box("Step", {0, -1.5f, -2}, {6, 1, 2}, Color::white());
        // Behind the driver: only the rear-view mirror sees it.
        Box("Blue", {0, 1, -14}, {3, 3, 3}, Color::blue());
        engine::Camera* mirror = AddCamera("Mirror", {0, 1, -6}, 180, kSky);
        mirror->gameObject()->tag = "Untagged";
        mirror->rect = engine::Rect(0.7f, 0.7f, 0.28f, 0.28f);
        mirror->depth = 5;
    }
    void BuildUi() {
        GameObject* canvas = AddCanvas()->gameObject();
        panel = Widget("imgPanel", canvas, {0, 1}, {20, -20}, {200, 120});
        panel->AddComponent<engine::Image>()->color = Color(1, 1, 0, 1);
        gauge = Widget("imgGauge", canvas, {0, 0}, {20, 20}, {400, 60});
        auto* g = gauge->AddComponent<engine::Image>();
        g->color = Color(1, 0, 1, 1);
        g->type = engine::Image::Type::Filled;
        g->SetFillAmount(0.5f);
        label = Widget("txtTitle", canvas, {0.5f, 0}, {0, 120}, {400, 100});
        auto* t = label->AddComponent<engine::Text>();
        t->text = "Carrun 123";
        t->fontSize = 60;
        t->color = Color::white();
        t->alignment = engine::TextAnchor::MiddleCenter;
        on = Widget("btnOn", canvas, {1, 0}, {-20, 20}, {160, 80});
        on->AddComponent<engine::Image>();
        on->AddComponent<engine::Button>();
        off = Widget("btnOff", canvas, {1, 0}, {-200, 20}, {160, 80});
        off->AddComponent<engine::Image>();
        off->AddComponent<engine::Button>()->SetInteractable(false);
    }

    GameObject *panel = nullptr, *gauge = nullptr, *label = nullptr, *on = nullptr, *off = nullptr;

    // The pixels of a widget's rectangle.
    static std::vector<int> Region(const platform::CapturedFrame& f, GameObject* go) {
        engine::Rect r = engine::RectTransform::ScreenRectOf(go);
        std::vector<int> px;
        for (int y = f.height - static_cast<int>(r.yMax());
             y < f.height - static_cast<int>(r.yMin()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                Rgb p = Pixel(f, x, y);
                px.push_back((p.r << 16) | (p.g << 8) | p.b);
            }
        return px;
    }
};

bool Dominant(Rgb p, int channel) {
    int v[3] = {p.r, p.g, p.b};
    int o1 = v[(channel + 1) % 3], o2 = v[(channel + 2) % 3];
    return v[channel] > o1 + 50 && v[channel] > o2 + 50;
}

TEST_F(DesktopRenderTest, DrawsTheWorldTheMirrorInsetAndTheWidgets) {
    BuildWorld();
    BuildUi();
    Open();
    Frames(2);
    const platform::CapturedFrame& f = Capture();
    ASSERT_FALSE(f.empty());
    const int w = f.width, h = f.height;

    std::set<int> colours;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            Rgb p = Pixel(f, x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GT(colours.size(), 20u) << "the frame is blank or flat";

    // The camera looks along +z: the red box ahead in the middle, the green one
    // (at +x) to the right, not mirrored to the left.
    EXPECT_TRUE(Dominant(Pixel(f, w / 2, h / 2), 0));
    EXPECT_TRUE(Dominant(Pixel(f, w * 79 / 100, h / 2), 1));
    EXPECT_FALSE(Dominant(Pixel(f, w * 21 / 100, h / 2), 1));
    Rgb top = Pixel(f, w / 2, h - h * 8 / 100);
    EXPECT_GT(top.r + top.g + top.b, 600) << "faces turned inside out";
    // Above the boxes: sky, which is orange, not the box behind the camera.
    Rgb sky = Pixel(f, w / 2, h / 10);
    EXPECT_GT(sky.r, sky.b + 40);
    // The mirror at the top right shows what is behind.
    EXPECT_TRUE(Dominant(Pixel(f, w * 84 / 100, h - h * 84 / 100), 2));

    int x, y;
    CentreOf(f, panel, x, y);
    Rgb p = Pixel(f, x, y);
    EXPECT_TRUE(p.r > 200 && p.g > 200 && p.b < 80) << p.r << "," << p.g << "," << p.b;

    // Half a gauge: the left quarter filled, the right quarter not.
    engine::Rect g = engine::RectTransform::ScreenRectOf(gauge);
    int gy = h - 1 - static_cast<int>(g.center().y);
    Rgb left = Pixel(f, static_cast<int>(g.x + g.width * 0.25f), gy);
    Rgb right = Pixel(f, static_cast<int>(g.x + g.width * 0.75f), gy);
    EXPECT_TRUE(left.r > 200 && left.b > 200 && left.g < 80);
    EXPECT_FALSE(right.r > 200 && right.b > 200 && right.g < 80);

    // The text leaves white glyph pixels and gaps between them in its box.
    engine::Rect tr = engine::RectTransform::ScreenRectOf(label);
    int white = 0, other = 0;
    for (int yy = h - static_cast<int>(tr.yMax()); yy < h - static_cast<int>(tr.yMin()); ++yy)
        for (int xx = static_cast<int>(tr.xMin()); xx < static_cast<int>(tr.xMax()); ++xx) {
            Rgb q = Pixel(f, xx, yy);
            (q.r > 230 && q.g > 230 && q.b > 230 ? white : other)++;
        }
    EXPECT_GT(white, 50);
    EXPECT_GT(other, 50);

    // A button that cannot be pressed is greyed.
    CentreOf(f, on, x, y);
    Rgb bright = Pixel(f, x, y);
    CentreOf(f, off, x, y);
    Rgb grey = Pixel(f, x, y);
    EXPECT_GT(bright.r + bright.g + bright.b, grey.r + grey.g + grey.b + 60);

    // The 200 boxes of a road scene need few draw calls: one per mesh and camera.
    EXPECT_LE(backend_->sceneRenderer().drawCalls(), 6);
}

// A speed read-out that changes every frame fills the texts' texture pages
// many times over: pages are emptied and refilled, and neither the text
// drawn all along nor one drawn again later may come out differently.
TEST_F(DesktopRenderTest, TextsStayRightWhileTheirPagesFillAndEmpty) {
    GameObject* canvas = AddCanvas()->gameObject();
    GameObject* steady = Widget("txtSteady", canvas, {0.5f, 1}, {0, -80}, {1200, 120});
    auto* st = steady->AddComponent<engine::Text>();
    st->text = "Carrun 123";
    st->fontSize = 60;
    st->alignment = engine::TextAnchor::MiddleCenter;
    GameObject* readout = Widget("txtReadout", canvas, {0.5f, 0}, {0, 170}, {1200, 300});
    auto* rt = readout->AddComponent<engine::Text>();
    rt->text = "0";
    rt->fontSize = 160;
    rt->alignment = engine::TextAnchor::MiddleCenter;
    Open();
    Frames(1);
    const platform::CapturedFrame& first = Capture();
    const std::vector<int> steadyFirst = Region(first, steady),
                           readoutFirst = Region(first, readout);
    ASSERT_GT(std::set<int>(readoutFirst.begin(), readoutFirst.end()).size(), 2u);

    for (int i = 1; i < 400; ++i) {
        rt->text = std::to_string(1000003 + i * 7919);
        Frames(1);
    }
    rt->text = "0";
    const platform::CapturedFrame& last = Capture();
    EXPECT_EQ(Region(last, steady), steadyFirst);
    EXPECT_EQ(Region(last, readout), readoutFirst);
}

// The window asks Mesa to run GL on a thread of its own unless the player
// chose otherwise, and leaves nothing of its own choice in the environment
// for the programs the game starts; the picture read back is the same
// either way, moving boxes, mirror and texts included.
TEST_F(DesktopRenderTest, GlThreadingKeepsThePlayersChoiceAndThePicture) {
    const char* had = std::getenv("mesa_glthread");
    const std::string before = had ? had : "";
    BuildWorld();
    BuildUi();
    auto frameWith = [&](const char* setting, bool threaded) {
        if (setting)
            setenv("mesa_glthread", setting, 1);
        else
            unsetenv("mesa_glthread");
        backend_->Close();
        Open();
        const char* now = std::getenv("mesa_glthread");
        EXPECT_STREQ(now ? now : "(unset)", setting ? setting : "(unset)");
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (version && std::strstr(version, "Mesa")) {
            EXPECT_EQ(backend_->glThreaded(), threaded);
        }
        engine::GameObject::Find("Red")->transform()->localPosition = {0, 1, 0};
        Frames(3);
        engine::GameObject::Find("Red")->transform()->localPosition = {-1, 1, 2};
        return Capture().pixels;
    };
    const std::vector<std::uint8_t> unthreaded = frameWith("false", false);
    const std::vector<std::uint8_t> threaded = frameWith(nullptr, true);
    if (had)
        setenv("mesa_glthread", before.c_str(), 1);
    else
        unsetenv("mesa_glthread");
    ASSERT_FALSE(threaded.empty());
    EXPECT_TRUE(threaded == unthreaded) << "threaded GL drew a different picture";
}

TEST_F(DesktopRenderTest, ScreenshotRunSavesTheGivenFrameAsPngAndStops) {
    BuildWorld();
    platform::DesktopConfig c = SmallWindow();
    c.screenshotPath = (dir_ / "shot.png").string();
    c.screenshotFrame = 3;
    Open(c);
    long seen = 0;
    EXPECT_TRUE(backend_->Run(*engine_, [&] { return ++seen < 100; }));
    EXPECT_EQ(backend_->framesPresented(), 3);
    SDL_Surface* img = IMG_Load(c.screenshotPath.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, backend_->capture().width);
    EXPECT_EQ(img->h, backend_->capture().height);
    SDL_FreeSurface(img);
}

TEST_F(DesktopRenderTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    BuildWorld();
    platform::DesktopConfig c = SmallWindow();
    c.screenshotPath = (dir_ / "missing-folder" / "shot.png").string();
    c.screenshotFrame = 1;
    Open(c);
    EXPECT_FALSE(backend_->Run(*engine_));
    EXPECT_NE(backend_->error().find("shot.png"), std::string::npos) << backend_->error();
}

TEST_F(DesktopRenderTest, F12SavesATimestampedPngInTheScreenshotFolder) {
    BuildWorld();
    platform::DesktopConfig c = SmallWindow();
    c.screenshotDir = (dir_ / "shots").string();  // made when first needed
    Open(c);
    Frames(1);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.key.keysym.scancode = SDL_SCANCODE_F12;
        SDL_PushEvent(&e);
    }
    Frames(1);
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(c.screenshotDir))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::status(c.screenshotDir).permissions(),
              std::filesystem::perms::owner_all)
        << "the folder is private, as the game's other folders are";
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(files[0].filename().string().rfind("carrun-", 0), 0u) << files[0];
    SDL_Surface* img = IMG_Load(files[0].c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    SDL_FreeSurface(img);
}

TEST_F(DesktopRenderTest, NoDisplayIsReportedInOneLine) {
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string why;
    bool opened = backend_->Open(SmallWindow(), why);
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace desktoptest
