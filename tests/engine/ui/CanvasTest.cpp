#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/math/Quat.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

using test::UiTest;

void ExpectRectNear(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScaleFactorFollowsTheMatchBetweenWidthAndHeight) {
    struct Case {
        int w, h;
        float match, scale;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},  {1920, 1080, 0.5f, 1.5f}, {2560, 1080, 0.5f, std::sqrt(3.0f)},
        {2560, 1080, 1.0f, 1.5f}, {2560, 1080, 0.0f, 2.0f}, {640, 720, 0.5f, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        // The canvas always covers the whole screen.
        EXPECT_NEAR(canvas->size().x * c.scale, c.w, 1e-2f);
        EXPECT_NEAR(canvas->size().y * c.scale, c.h, 1e-2f);
    }
}

TEST_F(CanvasTest, AnchoredRectsFollowTheScreenSize) {
    GameObject* corner = Widget("Corner", {});
    auto* crt = corner->GetComponent<RectTransform>();
    crt->Set({1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
    GameObject* panel = Widget("Panel", {});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});

    ExpectRectNear(crt->screenRect(), {1060, 20, 200, 100});
    ExpectRectNear(crt->canvasRect(), {1060, 20, 200, 100});
    ExpectRectNear(prt->screenRect(), {20, 20, 1240, 680});

    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::SetSize(w, h);
        // No frame in between: asking for a rect notices the new size.
        float s = canvas->scaleFactor();
        ExpectRectNear(crt->screenRect(), {w - 220 * s, 20 * s, 200 * s, 100 * s});
        ExpectRectNear(prt->screenRect(), {20 * s, 20 * s, w - 40 * s, h - 40 * s});
        // The anchored position is what the layout keeps, not the Transform's local position.
        EXPECT_EQ(crt->anchoredPosition(), (Vec2{-20, 20}));
        Frame();
        ExpectRectNear(crt->screenRect(), {w - 220 * s, 20 * s, 200 * s, 100 * s});
    }
}

TEST_F(CanvasTest, ChildrenFollowTheirParentsSizeAndPivot) {
    GameObject* parent = Widget("Parent", {100, 100, 400, 200});
    GameObject* badge = Widget("Badge", {}, parent);
    auto* brt = badge->GetComponent<RectTransform>();
    brt->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    ExpectRectNear(brt->screenRect(), {450, 250, 50, 50});

    parent->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    ExpectRectNear(brt->screenRect(), {650, 350, 50, 50});
    parent->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    ExpectRectNear(brt->screenRect(), {350, 200, 50, 50});
}

TEST_F(CanvasTest, MovingTheTransformMovesTheWidgetAndWorldPositionsAreScreenPixels) {
    Screen::SetSize(1920, 1080);
    GameObject* prize = Widget("Prize", {600, 300, 80, 80});
    Frame();  // the frame places the canvas for the new screen size
    Transform* t = prize->transform();
    // Pivot at the bottom-left corner: (600, 300) units are (900, 450) pixels.
    EXPECT_NEAR(t->position().x, 900, 1e-3f);
    EXPECT_NEAR(t->position().y, 450, 1e-3f);

    // The reel moves its pictures by their Transforms; layout must not pull them back.
    t->localPosition -= engine::Vec3{100, 0, 0};
    Frame();
    Frame();
    auto* rt = prize->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{500, 300}));
    ExpectRectNear(rt->screenRect(), {750, 450, 120, 120});

    // Distances between widgets measured in world space are screen pixels.
    GameObject* pointer = Widget("Pointer", {500, 500, 10, 10});
    EXPECT_NEAR(Vec3::Distance(pointer->transform()->position(), t->position()), 300, 1e-3f);
}

TEST_F(CanvasTest, HitTestsFollowRotationAndScale) {
    GameObject* bar = Widget("Bar", {});
    auto* rt = bar->GetComponent<RectTransform>();
    rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 400}, {200, 40});
    EventSystem& es = e.events();
    auto hitName = [&](Vec2 p) {
        Graphic* g = es.Raycast(p);
        return g ? g->gameObject()->name : std::string("none");
    };
    EXPECT_EQ(hitName({480, 400}), "Bar");
    EXPECT_EQ(hitName({400, 480}), "none");

    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(hitName({480, 400}), "none");
    EXPECT_EQ(hitName({400, 480}), "Bar");

    bar->transform()->SetLocalEulerAngles({0, 0, 0});
    bar->transform()->localScale = {2, 2, 1};
    EXPECT_EQ(hitName({590, 400}), "Bar");
    EXPECT_EQ(hitName({400, 450}), "none");
}

}  // namespace
}  // namespace engine
