/*
 * Feeds scripted pointer input to the event system and compares the exact order of notifications
 * that come back. Recorders and triggers attached to widgets append to one shared log; a test
 * queues presses, moves and releases, then Step() runs a frame and yields the entries logged since
 * the last step. Later suites change handlers, selection or the scene graph between two queries,
 * to show that results kept from the earlier query do not outlive the change. Hit-test checks
 * there call Raycast directly, with no frame in between, while selection checks look at the
 * following frames.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UiFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::UiTest;
using Log = std::vector<std::string>;

// Log entries read as event, widget name, pointer id, so "down A 0" is pointer 0 pressing A.
class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, ReleaseGoesToThePressTargetAndClicksOnlyOverIt) {
    Record(Widget("A", {100, 100, 100, 100}));
    Record(Widget("B", {400, 100, 100, 100}));

    // Press on A, slide to B, lift there: A gets the release, nobody a click.
    Down(0, {150, 150});
    // A press on a widget the pointer was not over yet brings the enter first, then the down.
    EXPECT_EQ(Step(), (Log{"enter A 0", "down A 0"}));
    Move(0, {450, 150});
    EXPECT_EQ(Step(), (Log{"exit A 0", "enter B 0"}));
    // The release follows the press target, A, while the exit goes to B, which the finger was over
    // when it lifted.
    Up(0, {450, 150});
    EXPECT_EQ(Step(), (Log{"up A 0", "exit B 0"}));

    // Press and lift on A (in one frame): release, then click, then the finger leaves.
    Down(0, {150, 150});
    Up(0, {160, 140});
    EXPECT_EQ(Step(), (Log{"enter A 0", "down A 0", "up A 0", "click A 0", "exit A 0"}));

    // Leaving A and coming back before lifting still clicks A.
    Down(0, {150, 150});
    // All four inputs are handled in one frame, yet none is merged away: the trip to (700, 600)
    // still yields an exit and a second enter. The click depends on where the finger lifts, not on
    // the path it took.
    Move(0, {700, 600});
    Move(0, {150, 150});
    Up(0, {150, 150});
    EXPECT_EQ(Step(), (Log{"enter A 0", "down A 0", "exit A 0", "enter A 0", "up A 0", "click A 0",
                           "exit A 0"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchyUnderThePointer) {
    GameObject* panel = Widget("Panel", {0, 0, 600, 400});
    Record(panel);
    Record(Widget("Child", {50, 50, 100, 100}, panel));

    // A move without a press is enough for enter and exit. This point is inside the panel but
    // outside the child, which covers 50 to 150 on both axes.
    Move(0, {500, 300});
    EXPECT_EQ(Step(), (Log{"enter Panel 0"}));
    // Into the child: the panel is still entered, so only the child gets an enter.
    Move(0, {100, 100});
    EXPECT_EQ(Step(), (Log{"enter Child 0"}));
    // Off everything: both leave, innermost first.
    Move(0, {1000, 700});
    EXPECT_EQ(Step(), (Log{"exit Child 0", "exit Panel 0"}));
}

TEST_F(EventSystemTest, TwoPointersAreTrackedIndependently) {
    Record(Widget("Throttle", {1100, 50, 150, 200}));
    RecordDrags(Widget("Wheel", {50, 50, 300, 300}));

    // Each pointer has its own id, press target and entered widgets; the ids need not start at 0.
    Down(1, {1150, 100});
    Down(2, {200, 200});
    EXPECT_EQ(Step(),
              (Log{"enter Throttle 1", "down Throttle 1", "enter Wheel 2", "down Wheel 2"}));
    // The wheel finger drags past the threshold; the throttle stays held.
    Move(2, {260, 200});
    EXPECT_EQ(Step(), (Log{"begindrag Wheel 2", "drag Wheel 2"}));
    // Lifting pointer 1 ends only the throttle's press. The wheel's drag goes on, as the next step
    // shows.
    Up(1, {1150, 100});
    EXPECT_EQ(Step(), (Log{"up Throttle 1", "click Throttle 1", "exit Throttle 1"}));
    Move(2, {270, 210});
    Up(2, {270, 210});
    // The wheel handles both the drag and the press, so the drag does not cost it the click. The
    // order is up, click, enddrag, then exit.
    EXPECT_EQ(Step(), (Log{"drag Wheel 2", "up Wheel 2", "click Wheel 2", "enddrag Wheel 2",
                           "exit Wheel 2"}));
}

TEST_F(EventSystemTest, DragBeginsOnlyPastTheThresholdAndEndsOnRelease) {
    RecordDrags(Widget("Wheel", {0, 0, 400, 400}));
    Down(0, {100, 100});
    Move(0, {105, 105});  // about 7 px: not yet a drag
    EXPECT_EQ(Step(), (Log{"enter Wheel 0", "down Wheel 0"}));
    // The distance counts from the press at (100, 100), not from the last position: from (105,
    // 105) this move is again only about 7 px. The test fixes that 7 px is too little and 10 px is
    // enough.
    Move(0, {110, 100});  // 10 px from the press
    Up(0, {110, 100});
    EXPECT_EQ(Step(), (Log{"begindrag Wheel 0", "drag Wheel 0", "up Wheel 0", "click Wheel 0",
                           "enddrag Wheel 0", "exit Wheel 0"}));
}

TEST_F(EventSystemTest, ADragTakenByAnOuterPanelEndsTheButtonPressWithoutAClick) {
    GameObject* panel = Widget("Panel", {0, 0, 600, 400});
    auto* trigger = panel->AddComponent<EventTrigger>();
    // Only Drag has a listener, so the begin and end of the drag leave no trace in the log.
    trigger->AddListener(EventTriggerType::Drag,
                         [&](PointerEventData&) { log.push_back("panel drag"); });
    GameObject* b = Widget("Button", {50, 50, 200, 100}, panel);
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Record(b);

    // The finger stays over the button, which covers 50 to 250 across and 50 to 150 up, so the
    // missing click is due to the drag and not to where it lifts. The button hears its release
    // when the panel takes over, before the first panel drag, and not again at the real one.
    Down(0, {100, 100});
    Move(0, {150, 100});
    Up(0, {150, 100});
    EXPECT_EQ(Step(), (Log{"enter Button 0", "down Button 0", "up Button 0", "panel drag",
                           "exit Button 0"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, NotificationsGoToTheNearestHandlerAtOrAboveTheHit) {
    GameObject* button = Widget("btnPlay", {100, 100, 300, 100});
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The caption covers the button but handles nothing: the click reaches the button.
    GameObject* caption = Widget("Caption", {10, 10, 280, 80}, button);
    caption->AddComponent<Text>()->text = "Play";

    Down(0, {200, 150});
    Up(0, {200, 150});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableOrDisabledButtonsDoNotClick) {
    struct Case {
        const char* what;
        // A plain function pointer suffices because the case lambdas capture nothing.
        void (*make)(Button*);
        int clicks;
    };
    const Case cases[] = {
        {"interactable", [](Button*) {}, 1},
        {"not interactable", [](Button* b) { b->SetInteractable(false); }, 0},
        {"component disabled", [](Button* b) { b->SetEnabled(false); }, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Widget(c.what, {x, 0, 100, 100});
        auto* b = go->AddComponent<Button>();
        int clicks = 0;
        // The listener refers to this round's counter, which ends with the round while the button
        // stays in the scene. No later tap may land on this button; the step of 200 in x sees to
        // that.
        b->onClick.AddListener([&] { ++clicks; });
        c.make(b);
        Down(0, {x + 50, 50});
        Up(0, {x + 50, 50});
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        x += 200;
    }
}

TEST_F(EventSystemTest, NonInteractableButtonIsGreyedOutAndPressedTintShowsWhileHeld) {
    GameObject* go = Widget("btn", {0, 0, 100, 100});
    auto* b = go->AddComponent<Button>();
    // The image comes with the widget, and the button tints it through drawColor.
    auto* img = go->GetComponent<Image>();
    Down(0, {50, 50});
    Frame();
    EXPECT_EQ(img->drawColor(), b->colors.pressedColor);
    Up(0, {50, 50});
    Frame();
    b->SetInteractable(false);
    // The disabled colour shows as soon as the flag is cleared, with no frame in between, whereas
    // the pressed tint is read after the frame that handles the press.
    EXPECT_EQ(img->drawColor(), b->colors.disabledColor);
}

TEST_F(EventSystemTest, InactiveOrNonTargetWidgetsAreNotHit) {
    // All four widgets share one rectangle and Back is the lowest, so it is hit only if each of
    // the other three is passed over for its own reason: inactive object, no raycast target,
    // disabled image.
    Record(Widget("Back", {0, 0, 400, 400}));
    GameObject* hidden = Widget("Hidden", {0, 0, 400, 400});
    Record(hidden);
    hidden->SetActive(false);
    GameObject* glass = Widget("Glass", {0, 0, 400, 400});
    Record(glass);
    glass->GetComponent<Image>()->raycastTarget = false;
    GameObject* off = Widget("Off", {0, 0, 400, 400});
    Record(off);
    off->GetComponent<Image>()->SetEnabled(false);

    Down(0, {100, 100});
    Up(0, {100, 100});
    EXPECT_EQ(Step(),
              (Log{"enter Back 0", "down Back 0", "up Back 0", "click Back 0", "exit Back 0"}));

    // Shown again, the hidden widget is on top (later in the hierarchy).
    hidden->SetActive(true);
    // Glass and Off come later in the hierarchy than Hidden but are still passed over, so Hidden
    // is the topmost one that can be hit.
    Down(0, {100, 100});
    EXPECT_EQ(Step(), (Log{"enter Hidden 0", "down Hidden 0"}));
}

TEST_F(EventSystemTest, HigherSortingOrderIsOnTopWhateverTheHierarchyOrder) {
    Record(Widget("Low", {0, 0, 400, 400}));
    // The new canvases are built by hand because the fixture's widgets go to its own canvas. Both
    // rectangles are 400 x 400 from the corner, so (100, 100) lies in Low, High and Late alike and
    // only canvas order decides.
    GameObject* topObject = GameObject::Create("Top canvas");
    auto* top = topObject->AddComponent<Canvas>();
    GameObject* high = GameObject::Create("High", topObject->transform());
    high->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    high->AddComponent<Image>();
    Record(high);
    GameObject* later = GameObject::Create("Later canvas");
    later->AddComponent<Canvas>();
    GameObject* late = GameObject::Create("Late", later->transform());
    late->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    late->AddComponent<Image>();
    Record(late);

    top->sortingOrder = 5;
    Down(0, {100, 100});
    EXPECT_EQ(Step(), (Log{"enter High 0", "down High 0"}));
    // The press must end before the order changes, so that the next Down starts afresh and its
    // enter and down name the new top widget.
    Up(0, {100, 100});
    Frame();
    // Equal orders: the canvas later in the hierarchy wins.
    top->sortingOrder = 0;
    Down(0, {100, 100});
    EXPECT_EQ(Step(), (Log{"enter Late 0", "down Late 0"}));
    // ActiveCanvases lists them from bottom to top, so with equal orders the fixture's canvas
    // comes first and the one created last comes last.
    EXPECT_EQ(Canvas::ActiveCanvases(),
              (std::vector<Canvas*>{canvas, top, later->GetComponent<Canvas>()}));
}

TEST_F(EventSystemTest, APressTargetGoneBeforeTheReleaseGetsNothing) {
    GameObject* a = Widget("A", {0, 0, 100, 100});
    Record(a);
    Down(0, {50, 50});
    Frame();
    // Destroy is followed by a frame so that the object is gone before the release is queued. The
    // pointer then has neither a press target nor an entered widget: no up, click or exit is
    // logged.
    World::Current()->Destroy(a);
    Frame();
    Up(0, {50, 50});
    EXPECT_EQ(Step(), Log{});
    EXPECT_FALSE(e.events().IsPointerOverGameObject());
}

// Records a press, then frees another component of its object.
class Remover : public test::Recorder {
public:
    using test::Recorder::Recorder;
    // Null makes this a plain recorder. The pointer is not cleared after use, so once a victim is
    // set the Remover must receive no more than one press.
    Component* victim = nullptr;
    void OnPointerDown(PointerEventData& d) override {
        // The press is logged before the victim goes, so the Remover's own entry appears even when
        // it frees a neighbour. The removal is immediate and happens while the event system is
        // still going through the handlers of this press.
        test::Recorder::OnPointerDown(d);
        if (victim) World::Current()->DestroyImmediate(victim);
    }
};

TEST_F(EventSystemTest, EveryHandlerOnAnObjectIsCalledButNoneFreedOnTheWay) {
    // Three handler classes on one object, each reached through its own
    // interface part; the first frees the third before its turn.
    GameObject* go = Widget("Pad", {0, 0, 100, 100});
    // The order of adding is the order of calling: the Remover first, the drag recorder second,
    // the victim last. All three log the enter, but only two log the down, because the third is
    // freed during the first one's call.
    auto* first = go->AddComponent<Remover>(&log);
    RecordDrags(go);
    first->victim = Record(go);
    Down(0, {50, 50});
    EXPECT_EQ(Step(),
              (Log{"enter Pad 0", "enter Pad 0", "enter Pad 0", "down Pad 0", "down Pad 0"}));
    // One handler of a class left: it alone gets the release.
    World::Current()->DestroyImmediate(first);
    Up(0, {50, 50});
    EXPECT_EQ(Step(), (Log{"up Pad 0", "click Pad 0", "exit Pad 0"}));
}

TEST_F(EventSystemTest, HandlersOnOneObjectAreCalledInOrderHoweverMany) {
    // A few handlers are gathered without allocating, more in a list: on
    // both sides of that line each handler is called once, in order, and one
    // freed by an earlier one is skipped.
    for (int count : {1, 2, 4, 5, 7}) {
        SCOPED_TRACE(count);
        // Pads are 100 wide and at least 110 apart (count 4 starts at 440, count 5 at 550), so a
        // tap reaches just the pad of this round although the earlier ones stay.
        const float x = count * 110.0f;
        GameObject* go = Widget("Pad" + std::to_string(count), {x, 0, 100, 100});
        std::vector<Remover*> handlers;
        for (int i = 0; i < count; ++i)
            handlers.push_back(go->AddComponent<Remover>(&log));
        // The first tap has no victim set, so each of the handlers must log its release exactly
        // once.
        Down(0, {x + 50, 50});
        Step();
        Up(0, {x + 50, 50});
        Log released = Step();
        EXPECT_EQ(
            std::count(released.begin(), released.end(), "up Pad" + std::to_string(count) + " 0"),
            count);
        // With one handler, front and back are the same object, and it would free itself inside
        // its own call. With more, the last is freed by the first: 7 handlers give 6 down entries.
        if (count > 1) handlers.front()->victim = handlers.back();
        Down(0, {x + 50, 50});
        Log pressed = Step();
        EXPECT_EQ(
            std::count(pressed.begin(), pressed.end(), "down Pad" + std::to_string(count) + " 0"),
            count > 1 ? count - 1 : 1);
        // Ends the press so that pointer 0 is free for the next round's pad.
        Up(0, {x + 50, 50});
        Step();
    }
}

TEST_F(EventSystemTest, EventTriggerRunsTheEntriesOfEachNotification) {
    GameObject* go = Widget("Pedal", {0, 0, 200, 200});
    auto* t = go->AddComponent<EventTrigger>();
    for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                              std::pair{EventTriggerType::PointerUp, "up"},
                              std::pair{EventTriggerType::PointerClick, "click"},
                              std::pair{EventTriggerType::PointerEnter, "enter"},
                              std::pair{EventTriggerType::PointerExit, "exit"},
                              std::pair{EventTriggerType::Drag, "drag"}})
        t->AddListener(type, [&, label = name](PointerEventData& d) {
            log.push_back(std::string(label) + " " +
                          std::to_string(static_cast<int>(d.position.x)));
        });
    // Two entries of one type both run, in order.
    t->AddListener(EventTriggerType::PointerDown,
                   [&](PointerEventData&) { log.push_back("down again"); });

    // The move of 40 px passes the drag threshold, so a drag arrives with x 60. The release at 300
    // is outside the 200-wide pedal: it brings up and exit with that position, but no click and no
    // further drag.
    Down(4, {20, 20});
    Move(4, {60, 20});
    Up(4, {300, 20});
    EXPECT_EQ(Step(), (Log{"enter 20", "down 20", "down again", "drag 60", "up 300", "exit 300"}));
}

TEST_F(EventSystemTest, PressingAButtonSelectsItAndPressingElsewhereDeselects) {
    GameObject* go = Widget("btnCamera", {0, 0, 100, 100});
    go->AddComponent<Button>();
    auto* t = go->AddComponent<EventTrigger>();
    t->AddListener(EventTriggerType::Select, [&](PointerEventData&) { log.push_back("select"); });
    t->AddListener(EventTriggerType::UpdateSelected,
                   [&](PointerEventData&) { log.push_back("update"); });
    t->AddListener(EventTriggerType::Deselect,
                   [&](PointerEventData&) { log.push_back("deselect"); });
    // This widget has an image to hit but nothing that can be selected, so pressing it clears the
    // selection.
    Widget("Elsewhere", {500, 0, 100, 100});

    Down(0, {50, 50});
    Up(0, {50, 50});
    // There is no update in this frame: the selected object is updated before pointer input is
    // handled, and nothing was selected then.
    EXPECT_EQ(Step(), (Log{"select"}));
    EXPECT_EQ(e.events().currentSelectedGameObject(), go);
    EXPECT_EQ(Step(), (Log{"update"}));
    Down(0, {550, 50});
    // For the same reason the old selection still gets its update in the very frame whose press
    // deselects it.
    EXPECT_EQ(Step(), (Log{"update", "deselect"}));
    EXPECT_EQ(e.events().currentSelectedGameObject(), nullptr);
}

// The selected object's per-frame update reaches exactly the handlers it has
// at that frame, however they changed since the frame before.
struct SelectedChange {
    // Also used as the test's name suffix, so it must be unique and made of letters and digits
    // only.
    const char* name;
    // Changes the selected object (or the selection); returns the next frame's log.
    std::function<Log(GameObject* selected, Log* log)> change;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const SelectedChange& c, std::ostream* os) {
    *os << c.name;
}

// Adds a new trigger on each call, so an object may carry several, and
// GetComponent<EventTrigger>() in the cases below means the one added first, "A".
EventTrigger* UpdateLogger(GameObject* go, const std::string& name, Log* log) {
    auto* t = go->AddComponent<EventTrigger>();
    // The name is captured by value because the argument may be a temporary; the log is held by
    // pointer and must outlive the trigger.
    t->AddListener(EventTriggerType::UpdateSelected,
                   [log, name](PointerEventData&) { log->push_back("update " + name); });
    return t;
}

class KeptUpdateTargets : public UiTest, public ::testing::WithParamInterface<SelectedChange> {};

TEST_P(KeptUpdateTargets, TheNextFrameUpdatesWhatIsThereNow) {
    GameObject* go = Widget("Selected", {0, 0, 100, 100});
    go->AddComponent<Button>();
    UpdateLogger(go, "A", &log);
    // Selecting by call needs no pointer input. The two equal frames that follow establish a
    // steady state, so the change meets a handler set already used for more than one frame.
    e.events().SetSelectedGameObject(go);
    EXPECT_EQ(Step(), (Log{"update A"}));
    EXPECT_EQ(Step(), (Log{"update A"}));
    const Log want = GetParam().change(go, &log);
    // Two frames again: the first shows that the change is noticed, the second that the new result
    // lasts.
    EXPECT_EQ(Step(), want);
    EXPECT_EQ(Step(), want);
}

// Each case changes the selected object in one way and returns the log expected from then on. An
// empty log means that no handler may run.
INSTANTIATE_TEST_SUITE_P(
    Ui, KeptUpdateTargets,
    ::testing::Values(SelectedChange{"AHandlerAdded",
                                     [](GameObject* go, Log* log) {
                                         // The new trigger goes after the existing one on the same
                                         // object, so the updates come as A, then B.
                                         UpdateLogger(go, "B", log);
                                         return Log{"update A", "update B"};
                                     }},
                      SelectedChange{"TheHandlerSwitchedOff",
                                     [](GameObject* go, Log*) {
                                         go->GetComponent<EventTrigger>()->SetEnabled(false);
                                         return Log{};
                                     }},
                      SelectedChange{"TheHandlerAskedToGo",
                                     [](GameObject* go, Log*) {
                                         // Destroy, unlike DestroyImmediate, only asks for the
                                         // removal; even so the handler must get no update in the
                                         // next frame.
                                         World::Current()->Destroy(
                                             go->GetComponent<EventTrigger>());
                                         return Log{};
                                     }},
                      // The new handler may take the freed one's place in memory.
                      SelectedChange{"TheHandlerReplaced",
                                     [](GameObject* go, Log* log) {
                                         // The removal has to be immediate, so that the old
                                         // handler is gone before its replacement is created.
                                         // Comparing addresses alone could not tell the two apart.
                                         World::Current()->DestroyImmediate(
                                             go->GetComponent<EventTrigger>());
                                         UpdateLogger(go, "C", log);
                                         return Log{"update C"};
                                     }},
                      SelectedChange{"TheObjectSwitchedOff",
                                     [](GameObject* go, Log*) {
                                         // The object stays selected and its trigger stays
                                         // enabled; being inactive alone must silence it.
                                         go->SetActive(false);
                                         return Log{};
                                     }},
                      SelectedChange{"AnotherObjectSelected",
                                     [](GameObject*, Log* log) {
                                         // This object has no graphic and no place on a canvas,
                                         // which selection by call does not need.
                                         GameObject* other = GameObject::Create("Other");
                                         UpdateLogger(other, "D", log);
                                         EventSystem::Current()->SetSelectedGameObject(other);
                                         return Log{"update D"};
                                     }},
                      // A new object may take the freed one's place in memory.
                      SelectedChange{"TheObjectFreedAndANewOneSelected",
                                     [](GameObject* go, Log* log) {
                                         // The object is freed while still selected, without being
                                         // deselected first, so the event system has to cope with
                                         // a selection that has vanished.
                                         World::Current()->DestroyImmediate(go);
                                         GameObject* next = GameObject::Create("Next");
                                         UpdateLogger(next, "E", log);
                                         EventSystem::Current()->SetSelectedGameObject(next);
                                         return Log{"update E"};
                                     }}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class GuiOverlay : public Component {
public:
    // The counter belongs to the test and must outlive the component.
    explicit GuiOverlay(int* clicks) : clicks_(clicks) {}
    // Runs as part of a frame, and the button reports true in the pass in which it was tapped, so
    // one tap adds exactly one.
    void OnGUI() override {
        // 10..110 across, 10..110 down from the top: screen y 610..710.
        if (Gui::Button({10, 10, 100, 100}, "", GuiStyle::None)) ++*clicks_;
    }

private:
    int* clicks_;
};

TEST_F(EventSystemTest, AnOverlayButtonKeepsItsTapsFromTheWidgetsBeneath) {
    // The widget spans 320 to 720 in height and therefore lies under the whole overlay button.
    // Overlay rectangles count down from the top, widget rectangles up from the bottom.
    Record(Widget("Under", {0, 320, 400, 400}));
    int overlayClicks = 0;
    GameObject::Create("Overlay")->AddComponent<GuiOverlay>(&overlayClicks);
    Frame();  // the overlay is on screen from its first pass

    Down(0, {50, 660});
    Up(0, {50, 660});
    // The overlay keeps the tap entirely: the widget gets not even an enter, while the overlay's
    // counter shows that the tap was not simply lost.
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(overlayClicks, 1);

    // Beside the overlay the widget answers as before.
    Down(0, {300, 500});
    Up(0, {300, 500});
    EXPECT_EQ(Step(), (Log{"enter Under 0", "down Under 0", "up Under 0", "click Under 0",
                           "exit Under 0"}));
    EXPECT_EQ(overlayClicks, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The kept lists of graphics and canvases follow every change of the scene
// graph between two hit tests, in the same frame.
struct ListChange {
    const char* name;
    // Changes the UI made of "Under" and "Over" (Over on top); returns the
    // name of the widget now on top at the point, "" for none.
    // A widget at r under the parent (the canvas for null).
    using MakeWidget = std::function<GameObject*(const std::string&, Rect, GameObject* parent)>;
    // The returned name is the expectation, so a case states its change and the outcome in one
    // place. An empty name means that nothing may be hit at all.
    std::function<std::string(const MakeWidget& widget, Canvas* canvas, GameObject* under,
                              GameObject* over)>
        change;
};
// Lets GoogleTest print the case name when a check fails, rather than the bytes of the struct.
void PrintTo(const ListChange& c, std::ostream* os) {
    *os << c.name;
}

class KeptUiLists : public UiTest, public ::testing::WithParamInterface<ListChange> {};

TEST_P(KeptUiLists, HitTestsSeeTheChangeAtOnce) {
    GameObject* under = Widget("Under", {0, 0, 400, 400});
    GameObject* over = Widget("Over", {0, 0, 400, 400});
    Frame();
    // This first hit test is needed: it makes the event system build its lists for the unchanged
    // scene. Without it the second one would start from nothing and could not show a stale list.
    Graphic* hit = EventSystem::Current()->Raycast({100, 100});
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->gameObject(), over);
    const std::string want =
        GetParam().change([this](const std::string& name, Rect r,
                                 GameObject* parent) { return Widget(name, r, parent); },
                          canvas, under, over);
    // No Frame() comes between the change and this call, so the lists have to notice the change by
    // themselves rather than be refreshed once per frame.
    hit = EventSystem::Current()->Raycast({100, 100});
    EXPECT_EQ(hit ? hit->gameObject()->name : "", want);
    // RaycastAll must agree with Raycast about whether there is anything at the point.
    EXPECT_EQ(EventSystem::Current()->RaycastAll({100, 100}).empty(), want.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ui, KeptUiLists,
    ::
        testing::Values(ListChange{"ANewWidgetOnTop",
                                   [](auto& widget, Canvas*, GameObject*, GameObject*) {
                                       // The widget covers 50 to 150 on both axes, enough to
                                       // include the test point, and comes last under the canvas.
                                       widget("New", {50, 50, 100, 100}, nullptr);
                                       return std::string("New");
                                   }},
                        // Hit tests pass over everything below an object that is
                        // not active; what comes before it is still asked.
                        ListChange{"TopWidgetSwitchedOff",
                                   [](auto&, Canvas*, GameObject*, GameObject* over) {
                                       over->SetActive(false);
                                       return std::string("Under");
                                   }},
                        ListChange{
                            "AHolderOnTopSwitchedOffAfterAHitTest",
                            [](auto& widget, Canvas* canvas, GameObject*, GameObject*) {
                                GameObject* holder =
                                    GameObject::Create("Holder", canvas->transform());
                                widget("Top", {0, 0, 400, 400}, holder);
                                // Hit testing inside the case puts Top in the kept lists while its
                                // holder is active; the switch-off then happens to an ancestor
                                // that has no graphic of its own.
                                EXPECT_EQ(
                                    EventSystem::Current()->Raycast({100, 100})->gameObject()->name,
                                    "Top");
                                holder->SetActive(false);
                                return std::string("Over");
                            }},
                        ListChange{
                            "AHolderSwitchedOnAgain",
                            [](auto& widget, Canvas* canvas, GameObject*, GameObject*) {
                                GameObject* holder =
                                    GameObject::Create("Holder", canvas->transform());
                                widget("Top", {0, 0, 400, 400}, holder);
                                holder->SetActive(false);
                                // The reverse order: the lists are used while the holder is off,
                                // so switching it on must bring Top back and not leave it skipped.
                                EXPECT_EQ(
                                    EventSystem::Current()->Raycast({100, 100})->gameObject()->name,
                                    "Over");
                                holder->SetActive(true);
                                return std::string("Top");
                            }},
                        // Over's own image comes before its switched-off child's.
                        ListChange{"ASwitchedOffChildOfTheTopWidget",
                                   [](auto& widget, Canvas*, GameObject*, GameObject* over) {
                                       widget("Child", {0, 0, 400, 400}, over)->SetActive(false);
                                       return std::string("Over");
                                   }},
                        // A switched-off holder deep inside a panel ends the pass
                        // over it at its own first graphic, not at the panel's.
                        ListChange{"ASwitchedOffHolderInsideAPanel",
                                   [](auto& widget, Canvas* canvas, GameObject*, GameObject*) {
                                       // The panel comes after Over, so its graphics are asked
                                       // first. Deep and Deeper both sit under the inactive holder
                                       // and must be skipped together, leaving Mid, which precedes
                                       // the holder in the same panel.
                                       GameObject* panel =
                                           GameObject::Create("Panel", canvas->transform());
                                       widget("Mid", {0, 0, 400, 400}, panel);
                                       GameObject* holder =
                                           GameObject::Create("Holder", panel->transform());
                                       GameObject* deep = widget("Deep", {0, 0, 400, 400}, holder);
                                       widget("Deeper", {0, 0, 400, 400}, deep);
                                       holder->SetActive(false);
                                       return std::string("Mid");
                                   }},
                        ListChange{"TopImageSwitchedOff",
                                   [](auto&, Canvas*, GameObject*, GameObject* over) {
                                       // The object stays active here; only its graphic is
                                       // disabled, which must count just as much.
                                       over->GetComponent<Image>()->SetEnabled(false);
                                       return std::string("Under");
                                   }},
                        // Changes deep inside the canvas count as much as those at its top.
                        ListChange{"ANewWidgetDeepInside",
                                   [](auto&, Canvas*, GameObject*, GameObject* over) {
                                       GameObject* holder =
                                           GameObject::Create("Holder", over->transform());
                                       GameObject* deep =
                                           GameObject::Create("Deep", holder->transform());
                                       // The size is generous so that the widget covers the test
                                       // point without being positioned.
                                       RectTransform::Of(deep)->SetSizeDelta({1000, 1000});
                                       deep->AddComponent<Image>();
                                       return std::string("Deep");
                                   }},
                        ListChange{"AWidgetFromOutsideMovedInside",
                                   [](auto&, Canvas*, GameObject*, GameObject* over) {
                                       // Made outside the canvas, the image cannot be hit there.
                                       // Only the change of parent brings it in, so a move has to
                                       // count as much as a creation.
                                       GameObject* loose = GameObject::Create("Loose");
                                       RectTransform::Of(loose)->SetSizeDelta({1000, 1000});
                                       loose->AddComponent<Image>();
                                       loose->transform()->SetParent(over->transform(), false);
                                       return std::string("Loose");
                                   }},
                        ListChange{"SiblingOrderChanged",
                                   [](auto&, Canvas*, GameObject* under, GameObject*) {
                                       // Nothing is added or removed, so a check on the number of
                                       // graphics alone would miss this change.
                                       under->transform()->SetAsLastSibling();
                                       return std::string("Under");
                                   }},
                        ListChange{"TopWidgetDestroyed",
                                   [](auto&, Canvas*, GameObject*, GameObject* over) {
                                       // Over was the last hit and is freed at once, so the kept
                                       // lists may not touch their old entry for it.
                                       World::Current()->DestroyImmediate(over);
                                       return std::string("Under");
                                   }},
                        ListChange{"ImageRemovedFromTheTopWidget",
                                   [](auto&, Canvas*, GameObject*, GameObject* over) {
                                       // The object itself remains active in the hierarchy without
                                       // its image, and so no longer stops the hit test.
                                       World::Current()->DestroyImmediate(
                                           over->GetComponent<Image>());
                                       return std::string("Under");
                                   }},
                        ListChange{"MovedUnderAHigherCanvas",
                                   [](auto&, Canvas*, GameObject* under, GameObject*) {
                                       // Under leaves the canvas it shared with Over. The new
                                       // canvas has order 3, and that puts Under on top although
                                       // Over itself is unchanged.
                                       GameObject* high = GameObject::Create("High canvas");
                                       high->AddComponent<Canvas>()->sortingOrder = 3;
                                       under->transform()->SetParent(high->transform(), false);
                                       return std::string("Under");
                                   }},
                        ListChange{"CanvasSwitchedOff",
                                   [](auto&, Canvas* canvas, GameObject*, GameObject*) {
                                       // Both widgets stay active with their images enabled, but
                                       // without an active canvas neither can be hit: Raycast
                                       // gives null and RaycastAll an empty list.
                                       canvas->SetEnabled(false);
                                       return std::string();
                                   }}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace engine
