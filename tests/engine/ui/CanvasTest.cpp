#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "engine/core/SceneManager.h"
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

TEST_F(CanvasTest, ACanvasIsPlacedAgainWhateverMovesAboveIt) {
    GameObject* host = GameObject::Create("Host");
    GameObject* inner = GameObject::Create("Inner", host->transform());
    inner->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* spot = GameObject::Create("Spot", inner->transform());
    RectTransform::Of(spot)->Set({0, 0}, {0, 0}, {0, 0}, {1000, 600}, {100, 50});
    spot->AddComponent<Image>();
    auto hitName = [&](Vec2 p) {
        Graphic* g = e.events().Raycast(p);
        return g ? g->gameObject()->name : std::string("none");
    };
    const std::function<void()> moves[] = {
        [&] {
            host->transform()->localPosition = Vec3{300, -40, 7};
        },
        [&] {
            host->transform()->SetLocalEulerAngles({0, 0, 30});
        },
        [&] {
            // Turned back first: a canvas cannot undo a scale along turned axes.
            host->transform()->SetLocalEulerAngles({0, 0, 0});
            host->transform()->localScale = Vec3{2, 0.5f, 1};
        },
        [&] {
            inner->transform()->localPosition += Vec3{-500, 0, 0};
        },
        [&] { Screen::SetSize(1920, 1080); },
        // At the root with the pose it had below the scaled host.
        [&] { inner->transform()->SetParent(nullptr, false); },
        [&] {
            inner->GetComponent<Canvas>()->referenceResolution = {1600, 900};
        },
        [&] { inner->GetComponent<Canvas>()->matchWidthOrHeight = 1; },
        // Moved by code at the root: it goes back to the screen's centre.
        [&] {
            inner->transform()->localPosition = Vec3{40, -30, 0};
        },
        [&] {
            inner->transform()->localScale = Vec3{2, 2, 1};
        },
        // Below another object again, then that object moved.
        [&] { inner->transform()->SetParent(host->transform(), false); },
        [&] {
            host->transform()->localPosition = Vec3{-60, 25, 0};
        },
    };
    for (const auto& move : moves) {
        Frame();
        move();
        // Asked at once, and again after the frame has placed every canvas.
        for (int pass = 0; pass < 2; ++pass) {
            const float f = inner->GetComponent<Canvas>()->scaleFactor();
            EXPECT_EQ(hitName({1050 * f, 625 * f}), "Spot");
            EXPECT_EQ(hitName({990 * f, 625 * f}), "none");
            Frame();
        }
    }
}

// Hit tests keep each widget's place on the screen between presses. Every
// change below must show in the press of the very next frame: a button that
// moved takes the press where it is now and no longer where it was.
struct PlaceChange {
    const char* name;
    // Run before the first press (optional), then between the two frames.
    std::function<void(GameObject*panel, GameObject*button, GameObject*other, Canvas*)> prepare,
        change;
    Vec2 before, after, gone;
};

class KeptPlaceTest : public UiTest, public ::testing::WithParamInterface<PlaceChange> {};

TEST_P(KeptPlaceTest, TheNextFramesPressFindsTheButtonWhereItIsNow) {
    const PlaceChange& c = GetParam();
    // Panel 100..500 x 100..400 with Button 150..250 x 150..200 on it; Other 700..1100.
    GameObject* panel = Widget("Panel", {100, 100, 400, 300});
    GameObject* button = Widget("Button", {50, 50, 100, 50}, panel);
    GameObject* other = Widget("Other", {700, 100, 400, 300});
    Record(button);
    auto hitName = [&](Vec2 p) {
        Graphic* g = e.events().Raycast(p);
        return g ? g->gameObject()->name : std::string("none");
    };
    auto press = [&](Vec2 p) {
        Down(1, p);
        Up(1, p);
        return Step();
    };
    if (c.prepare) c.prepare(panel, button, other, canvas);
    Frame();
    EXPECT_EQ(press(c.before).front(), "enter Button 1");
    // Asked again: from the second question on, a kept box turns misses away.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(hitName(c.before), "Button");
    c.change(panel, button, other, canvas);
    if (c.after.x >= 0) {
        EXPECT_EQ(press(c.after).front(), "enter Button 1");
    } else {
        Frame();
    }
    EXPECT_EQ(press(c.gone), std::vector<std::string>{});
    EXPECT_NE(hitName(c.gone), "Button");
}

using P = GameObject*;
void ToTopRight(P, P button, P, Canvas* canvas) {
    button->transform()->SetParent(canvas->transform(), false);
    button->GetComponent<RectTransform>()->Set({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPlaceTest,
    ::testing::Values(
        PlaceChange{"AnchoredPosition",
                    nullptr,
                    [](P, P b, P, Canvas*) {
                        b->GetComponent<RectTransform>()->SetAnchoredPosition({200, 50});
                    },
                    {175, 175},
                    {350, 175},
                    {175, 175}},
        PlaceChange{"ParentTransformMoved",
                    nullptr,
                    [](P panel, P, P, Canvas*) {
                        panel->transform()->localPosition += Vec3{100, 0, 0};
                    },
                    {175, 175},
                    {300, 175},
                    {160, 175}},
        PlaceChange{"Size",
                    nullptr,
                    [](P, P b, P, Canvas*) {
                        b->GetComponent<RectTransform>()->SetSizeDelta({20, 50});
                    },
                    {175, 175},
                    {160, 175},
                    {200, 175}},
        // A child stretched over its parent follows the parent's size alone.
        PlaceChange{
            "StretchedChildsParentResized",
            [](P, P b, P, Canvas*) {
                b->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0}, {-300, -200});
            },
            [](P panel, P, P, Canvas*) {
                panel->GetComponent<RectTransform>()->SetSizeDelta({350, 300});
            },
            {180, 150},
            {120, 150},
            {180, 150}},
        // Moved by code first, so that resizing writes no pose.
        PlaceChange{"SizeAfterCodeMovedIt",
                    [](P, P b, P, Canvas*) {
                        b->transform()->localPosition += Vec3{10, 0, 0};
                    },
                    [](P, P b, P, Canvas*) {
                        b->GetComponent<RectTransform>()->SetSizeDelta({20, 50});
                    },
                    {200, 175},
                    {170, 175},
                    {200, 175}},
        // A plain parent covers its own parent; given a rectangle of its own,
        // it shrinks the stretched button to nothing.
        PlaceChange{
            "PlainParentGainsARectTransform",
            [](P panel, P b, P, Canvas*) {
                GameObject* holder = GameObject::Create("Holder", panel->transform());
                b->transform()->SetParent(holder->transform(), false);
                b->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0}, {-300, -200});
            },
            [](P, P b, P, Canvas*) {
                b->transform()->parent()->gameObject()->AddComponent<RectTransform>();
            },
            {150, 150},
            {-1, -1},
            {150, 150}},
        PlaceChange{"Anchors",
                    nullptr,
                    [](P, P b, P, Canvas*) {
                        b->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
                    },
                    {175, 175},
                    {600, 475},
                    {175, 175}},
        PlaceChange{"Pivot",
                    nullptr,
                    [](P, P b, P, Canvas*) {
                        b->GetComponent<RectTransform>()->SetPivot({1, 1});
                    },
                    {175, 175},
                    {100, 125},
                    {175, 175}},
        PlaceChange{
            "Reparented",
            nullptr,
            [](P, P b, P other, Canvas*) { b->transform()->SetParent(other->transform(), false); },
            {175, 175},
            {800, 175},
            {175, 175}},
        PlaceChange{"ParentScaled",
                    nullptr,
                    [](P panel, P, P, Canvas*) {
                        panel->transform()->localScale = Vec3{2, 2, 1};
                    },
                    {175, 175},
                    {300, 250},
                    {175, 175}},
        PlaceChange{"ParentRotated",
                    nullptr,
                    [](P panel, P, P, Canvas*) {
                        panel->transform()->SetLocalEulerAngles({0, 0, 90});
                    },
                    {175, 175},
                    {25, 200},
                    {175, 175}},
        PlaceChange{"ScreenResized",
                    ToTopRight,
                    [](P, P, P, Canvas*) { Screen::SetSize(1600, 720); },
                    {1200, 680},
                    {1560, 690},
                    {1200, 680}},
        PlaceChange{"CanvasScaled",
                    ToTopRight,
                    [](P, P, P, Canvas* canvas) {
                        canvas->referenceResolution = {640, 360};
                    },
                    {1200, 680},
                    {1100, 620},
                    {1265, 705}},
        PlaceChange{"ParentDeactivated",
                    nullptr,
                    [](P panel, P, P, Canvas*) { panel->SetActive(false); },
                    {175, 175},
                    {-1, -1},
                    {175, 175}},
        // Without its RectTransform the object covers its parent's rectangle.
        PlaceChange{"RectTransformRemoved",
                    nullptr,
                    [](P, P b, P, Canvas*) { Destroy(b->GetComponent<RectTransform>()); },
                    {175, 175},
                    {400, 350},
                    {800, 175}}),
    [](const ::testing::TestParamInfo<PlaceChange>& p) { return std::string(p.param.name); });

// A rectangle asked to go is left out by lookups at once, before it is freed
// at the end of the frame: a widget stretched over it takes its size from the
// next rectangle up in the very next hit test.
TEST_F(CanvasTest, AParentsRectangleAskedToGoShowsInTheNextHitTest) {
    GameObject* panel = Widget("Panel", {100, 100, 400, 300});
    panel->GetComponent<Graphic>()->raycastTarget = false;
    GameObject* button = Widget("Button", {}, panel);
    button->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0}, {-300, -200});
    auto hitName = [&](Vec2 p) {
        Graphic* g = e.events().Raycast(p);
        return g ? g->gameObject()->name : std::string("none");
    };
    Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hitName({150, 150}), "Button");
        EXPECT_EQ(hitName({300, 300}), "none");
    }
    Destroy(panel->GetComponent<RectTransform>());
    // The panel now covers the canvas: the button is 980 x 520 from (100, 100).
    EXPECT_EQ(hitName({300, 300}), "Button");
    EXPECT_EQ(hitName({1070, 610}), "Button");
    EXPECT_EQ(hitName({1090, 300}), "none");
}

// Hit tests turn most misses away by a kept box around each widget before
// working the point back into the widget's own space. Whatever the pose, the
// answer must be the exact one: at the corners and edges, a hair inside or
// outside, asked again and again (the box is kept from the second question).
struct EdgePose {
    const char* name;
    std::function<void(GameObject* holder, GameObject* widget)> pose;
    friend void PrintTo(const EdgePose& p, std::ostream* os) { *os << p.name; }
};

class HitEdgeTest : public UiTest, public ::testing::WithParamInterface<EdgePose> {};

TEST_P(HitEdgeTest, TheKeptBoxNeverChangesTheAnswer) {
    GameObject* holder = Widget("Holder", {300, 200, 600, 300});
    GameObject* widget = Widget("Widget", {150, 100, 200, 80}, holder);
    holder->GetComponent<Graphic>()->raycastTarget = false;
    GetParam().pose(holder, widget);
    Frame();
    // The exact answer, worked out without anything kept.
    auto exact = [&](Vec2 p) {
        const Transform* t = widget->transform();
        Vec3 local = t->InverseTransformPoint({p.x, p.y, t->position().z});
        return RectTransform::LocalRectOf(widget).Contains({local.x, local.y});
    };
    std::vector<Vec2> points;
    const float nudges[] = {-1.0f, -0.01f, -1e-4f, 0.0f, 1e-4f, 0.01f, 1.0f};
    for (Vec2 c : widget->GetComponent<RectTransform>()->GetScreenCorners()) {
        for (float dx : nudges)
            for (float dy : nudges)
                points.push_back({c.x + dx, c.y + dy});
        points.push_back({std::nextafter(c.x, -INFINITY), c.y});
        points.push_back({std::nextafter(c.x, INFINITY), c.y});
        points.push_back({c.x, std::nextafter(c.y, -INFINITY)});
        points.push_back({c.x, std::nextafter(c.y, INFINITY)});
    }
    for (float x = 0; x <= 1280; x += 16)
        for (float y = 0; y <= 720; y += 16)
            points.push_back({x, y});
    int hits = 0;
    for (int round = 0; round < 3; ++round)
        for (Vec2 p : points) {
            const bool want = exact(p);
            hits += want;
            EXPECT_EQ(e.events().Raycast(p) != nullptr, want) << p.x << ", " << p.y;
        }
    EXPECT_GT(hits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, HitEdgeTest,
    ::testing::Values(
        EdgePose{"Plain", [](GameObject*, GameObject*) {}},
        EdgePose{"TurnedOnAScaledHolder",
                 [](GameObject* h, GameObject* w) {
                     h->transform()->localScale = Vec3{1.7f, 0.6f, 1};
                     w->transform()->SetLocalEulerAngles({0, 0, 33});
                 }},
        EdgePose{"Mirrored",
                 [](GameObject* h, GameObject* w) {
                     h->transform()->localScale = Vec3{-1, 1, 1};
                     w->transform()->SetLocalEulerAngles({0, 0, 180});
                 }},
        // The inverse walk leaves a zero scale out: the widget still takes
        // points, where no box from its flattened corners would reach.
        EdgePose{"FlattenedHolder",
                 [](GameObject* h, GameObject*) {
                     h->transform()->localScale = Vec3{0, 1, 1};
                 }},
        EdgePose{"TinyScale",
                 [](GameObject* h, GameObject* w) {
                     h->transform()->localScale = Vec3{1e-7f, 1, 1};
                     w->transform()->localScale = Vec3{1e7f, 1, 1};
                 }},
        // Tilted out of the screen's plane: depth mixes into x and y.
        EdgePose{"Tilted",
                 [](GameObject*, GameObject* w) {
                     w->transform()->SetLocalEulerAngles({60, 20, 0});
                 }},
        EdgePose{"UnnormalisedTurn",
                 [](GameObject*, GameObject* w) {
                     w->transform()->localRotation = Quat{0, 0, 0.5f, 0.5f};
                 }},
        EdgePose{"FarOutAndBack",
                 [](GameObject* h, GameObject* w) {
                     h->transform()->localPosition = Vec3{2e5f, -3e5f, 0};
                     w->transform()->localPosition = Vec3{-2e5f + 100, 3e5f + 50, 0};
                 }},
        EdgePose{"Deep",
                 [](GameObject* h, GameObject* w) {
                     GameObject* mid = h;
                     for (int i = 0; i < 6; ++i) {
                         mid = GameObject::Create("Mid", mid->transform());
                         RectTransform::Of(mid)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {3, -2}, {0, 0});
                         mid->transform()->SetLocalEulerAngles({0, 0, 7.0f * i});
                         mid->transform()->localScale = Vec3{1.1f, 0.95f, 1};
                     }
                     w->transform()->SetParent(mid->transform(), false);
                 }}),
    [](const ::testing::TestParamInfo<EdgePose>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
