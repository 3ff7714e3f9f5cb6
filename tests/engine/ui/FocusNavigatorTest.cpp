#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HoldRepeat.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::UiTest;
using D = NavDirection;

/// Five buttons on the screen (reference units = pixels at 1280 x 720):
///
///   A   B
///   C        E
///   Wide.........
class FocusNavigatorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (auto [name, r] : {std::pair{"A", Rect{100, 500, 200, 60}},
                               {"B", Rect{400, 500, 200, 60}},
                               {"C", Rect{100, 300, 200, 60}},
                               {"E", Rect{700, 310, 200, 60}},
                               {"Wide", Rect{100, 100, 800, 60}}}) {
            Button* b = Widget(name, r)->AddComponent<Button>();
            b->onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
        }
        Tick();
    }
    void Tick() {
        nav.Update(e.input());
        Frame();
    }
    void Step(D d) {
        nav.Step(d);
        Tick();
    }
    void Press() {
        nav.Submit(true, e.input());
        Tick();
        nav.Submit(false, e.input());
        Tick();
    }
    std::string Focused() const { return nav.focused() ? nav.focused()->name : "(none)"; }
    /// Puts the focus on a control by name, as keys would.
    void FocusOn(const std::string& name) {
        nav.Step(D::Up);  // shows it
        for (int i = 0; i < 16 && Focused() != name; ++i)
            nav.Tab(false);
        Tick();
        ASSERT_EQ(Focused(), name);
    }
    /// A modal window over everything: a backdrop that takes every pointer and an OK button.
    GameObject* Modal() {
        GameObject* root = GameObject::Create("Modal");
        root->AddComponent<Canvas>()->sortingOrder = 10;
        GameObject* shade = GameObject::Create("Shade", root->transform());
        shade->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        shade->AddComponent<Image>();
        GameObject* ok = Widget("Ok", {500, 200, 200, 60}, shade);
        ok->AddComponent<Button>()->onClick.AddListener([this] { clicks.push_back("Ok"); });
        return root;
    }

    FocusNavigator nav;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, ADirectionGoesToTheNearestControlThatWay) {
    struct Case {
        const char* from;
        D d;
        const char* to;
    };
    for (Case c : {Case{"A", D::Right, "B"},
                   {"B", D::Left, "A"},
                   {"A", D::Down, "C"},
                   {"C", D::Right, "E"},
                   {"C", D::Down, "Wide"},
                   {"Wide", D::Up, "C"},
                   {"E", D::Up, "B"},
                   {"B", D::Right, "E"},
                   {"A", D::Up, "A"},
                   {"E", D::Right, "E"}}) {
        FocusOn(c.from);
        Step(c.d);
        EXPECT_EQ(Focused(), c.to) << c.from << " " << static_cast<int>(c.d);
    }
    // A control further out of line than it is that way is not that way:
    // Left from A does not drop to a button in the bottom corner.
    Widget("Corner", {0, 0, 40, 40})->AddComponent<Button>();
    FocusOn("A");
    Step(D::Left);
    EXPECT_EQ(Focused(), "A");
    // Right from C goes to the button beside it, not to a small one just
    // below whose centre is nearer but which starts under C.
    Widget("Under", {250, 240, 100, 30})->AddComponent<Button>();
    FocusOn("C");
    Step(D::Right);
    EXPECT_EQ(Focused(), "E");
    // Along a row, Left stays on the row: a button just above and to the
    // left, nearer edge to edge, does not take the step from the one in line.
    Widget("Row", {1000, 100, 150, 60})->AddComponent<Button>();
    Widget("Above", {905, 170, 60, 60})->AddComponent<Button>();
    FocusOn("Row");
    Step(D::Left);
    EXPECT_EQ(Focused(), "Wide");
    // Up and down, a control straight that way but beyond the whole of a
    // nearer one beside the line does not win: up from Row is Above, not
    // a far button at the top of the screen in line with Row.
    Widget("Top", {1000, 650, 150, 60})->AddComponent<Button>();
    FocusOn("Row");
    Step(D::Up);
    EXPECT_EQ(Focused(), "Above");
}

// The first key only shows the focus where it starts; Enter presses with a
// finger of its own, so the control is clicked on the release, once.
TEST_F(FocusNavigatorTest, TheFirstKeyShowsTheFocusAndSubmitClicksOnRelease) {
    nav.preferred = {"Missing", "B"};
    EXPECT_FALSE(nav.shown());
    Step(D::Left);
    EXPECT_TRUE(nav.shown());
    EXPECT_EQ(Focused(), "B") << "the first wanted control on screen, not moved";
    nav.Submit(true, e.input());
    Tick();
    EXPECT_TRUE(GameObject::Find("B")->GetComponent<Button>()->IsPressed());
    EXPECT_TRUE(clicks.empty());
    nav.Submit(false, e.input());
    Tick();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});

    // Turned off (a run being driven) in the middle of a press: no click.
    nav.Submit(true, e.input());
    Tick();
    nav.SetEnabled(false, e.input());
    Tick();
    nav.Submit(false, e.input());
    Tick();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(nav.frame().shown());
    Step(D::Down);
    EXPECT_EQ(Focused(), "(none)") << "no steps while off, and the focus forgotten";
    nav.SetEnabled(true, e.input());
    Tick();
    EXPECT_EQ(Focused(), "B") << "back on: the screen's first control, shown as before";
    EXPECT_TRUE(nav.shown());
}

// Nothing under a modal backdrop, nothing greyed out or hidden, can take the
// focus; closing the modal gives it back to the control that had it.
TEST_F(FocusNavigatorTest, OnlyControlsOnTopTakeTheFocusAndItComesBackWhenAModalCloses) {
    GameObject::Find("E")->GetComponent<Button>()->SetInteractable(false);
    GameObject::Find("Wide")->SetActive(false);
    auto names = [] {
        std::vector<std::string> out;
        for (GameObject* go : FocusNavigator::Candidates())
            out.push_back(go->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));

    FocusOn("C");
    GameObject* modal = Modal();
    Tick();
    EXPECT_EQ(names(), std::vector<std::string>{"Ok"});
    EXPECT_EQ(Focused(), "Ok");
    for (D d : {D::Up, D::Down, D::Left, D::Right}) {
        Step(d);
        EXPECT_EQ(Focused(), "Ok");
    }
    nav.Tab(false);
    EXPECT_EQ(Focused(), "Ok");
    Press();
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    modal->SetActive(false);
    Tick();
    EXPECT_EQ(Focused(), "C") << "back to the control under the closed window";
}

// A panel that opens beside the screen's controls covers none of them; when
// a press inside it closes it, the focus goes back to the control that
// opened it, not to the screen's first one.
TEST_F(FocusNavigatorTest, ClosingAPanelGivesTheFocusBackToTheControlThatOpenedIt) {
    nav.preferred = {"A"};
    GameObject* panel = Widget("Panel", {1000, 400, 200, 200});
    panel->SetActive(false);
    GameObject::Find("E")->GetComponent<Button>()->onClick.AddListener(
        [panel] { panel->SetActive(true); });
    Widget("Close", {20, 20, 160, 60}, panel)->AddComponent<Button>()->onClick.AddListener([panel] {
        panel->SetActive(false);
    });
    FocusOn("E");
    Press();
    ASSERT_TRUE(panel->activeSelf());
    Step(D::Right);
    ASSERT_EQ(Focused(), "Close");
    Press();
    ASSERT_FALSE(panel->activeSelf());
    Tick();
    EXPECT_EQ(Focused(), "E");
}

TEST_F(FocusNavigatorTest, TabGoesThroughTheControlsInReadingOrderAndWraps) {
    FocusOn("A");
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        nav.Tab(false);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "E", "Wide", "A"}));
    nav.Tab(true);
    EXPECT_EQ(Focused(), "Wide");
}

// A mouse move hides the frame; the focus stays for the next key, which
// only shows it again. A click moves it to what was clicked.
TEST_F(FocusNavigatorTest, ThePointerHidesTheFocusAndItsClickMovesIt) {
    FocusOn("A");
    ASSERT_TRUE(nav.shown());
    Move(0, {10, 10});
    Tick();
    Tick();
    EXPECT_FALSE(nav.shown());
    EXPECT_FALSE(nav.frame().shown());
    Step(D::Right);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(nav.shown());

    const Vec2 c = RectTransform::ScreenRectOf(GameObject::Find("C")).center();
    Down(0, c);
    Up(0, c);
    Tick();
    Tick();
    EXPECT_FALSE(nav.shown());
    Step(D::Right);
    EXPECT_EQ(Focused(), "C");
}

// The frame is drawn just outside the control, over every screen, and takes
// no pointer.
TEST_F(FocusNavigatorTest, TheFrameSurroundsTheControlAboveEverything) {
    FocusOn("B");
    GameObject* frame = nav.frame().object();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->GetComponent<Canvas>()->sortingOrder, 30000);
    const Rect b = RectTransform::ScreenRectOf(GameObject::Find("B"));
    const Rect top =
        RectTransform::ScreenRectOf(frame->transform()->Find("Band/Top")->gameObject());
    const Rect left =
        RectTransform::ScreenRectOf(frame->transform()->Find("Band/Left")->gameObject());
    EXPECT_GE(top.y, b.yMax());
    EXPECT_LE(left.xMax(), b.x);
    EXPECT_LE(top.x, b.x);
    EXPECT_GE(top.xMax(), b.xMax());
    EXPECT_EQ(EventSystem::Current()->Raycast(top.center()), nullptr)
        << "the frame is no pointer target";
}

TEST_F(FocusNavigatorTest, AnOpenListIsWorkedByKeysAndGivesTheFocusBack) {
    GameObject* go = Widget("Drop", {1000, 500, 200, 40});
    auto* drop = go->AddComponent<Dropdown>();
    drop->AddOptions({"Far", "Near", "Cockpit"});
    drop->SetValueWithoutNotify(1);
    Tick();
    FocusOn("Drop");
    Press();
    ASSERT_TRUE(drop->IsExpanded());
    Tick();
    EXPECT_EQ(Focused(), "Item 1") << "the list opens on the chosen option";
    Step(D::Down);
    EXPECT_EQ(Focused(), "Item 2");
    Step(D::Left);
    EXPECT_EQ(Focused(), "Item 2") << "nothing beside the list";
    Press();
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(drop->value(), 2);
    Tick();
    EXPECT_EQ(Focused(), "Drop");
}

TEST_F(FocusNavigatorTest, StandsAsideWhileAnotherWindowWorksTheKeys) {
    FocusOn("A");
    GameObject* other = Modal();
    nav.StandAsideWhile(other);
    Tick();
    EXPECT_FALSE(nav.frame().shown());
    Step(D::Right);
    nav.Submit(true, e.input());
    Tick();
    nav.Submit(false, e.input());
    Tick();
    EXPECT_TRUE(clicks.empty());
    other->SetActive(false);
    Tick();
    EXPECT_TRUE(nav.shown());
    EXPECT_EQ(Focused(), "A");
}

TEST(HoldRepeatTest, AHeldKeyRepeatsAfterItsDelayAtASteadyRate) {
    HoldRepeat r;
    EXPECT_EQ(r.Advance(1), 0) << "not held";
    r.Set(true);
    struct Case {
        float dt;
        int steps;
    };
    for (Case c : {Case{0.3f, 0}, {0.11f, 1}, {0.1f, 0}, {0.03f, 1}, {0.36f, 3}})
        EXPECT_EQ(r.Advance(c.dt), c.steps) << c.dt;
    r.Set(false);
    EXPECT_EQ(r.Advance(1), 0);
    r.Set(true);
    EXPECT_EQ(r.Advance(0.39f), 0) << "the delay starts again";
}

}  // namespace
}  // namespace engine
