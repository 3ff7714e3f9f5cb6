/*
 * Runs immediate-mode GUI calls through engine frames and checks which button gets a click and
 * what draw commands a pass leaves behind. A test hangs a lambda on an Overlay component, queues
 * pointer events with Push and calls Frame, during which OnGUI runs the lambda. Results come back
 * through locals the lambda captures by reference, or through e.gui(), so those locals must live
 * as long as frames still run the overlay.
 */
#include "engine/ui/Gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/GuiContext.h"

namespace engine {
namespace {

class Overlay : public Component {
public:
    explicit Overlay(std::function<void()> fn) : fn_(std::move(fn)) {}
    void OnGUI() override { fn_(); }

private:
    std::function<void()> fn_;
};

class GuiTest : public ::testing::Test {
protected:
    // Push flips y against a literal 720, so this height and that one must change together.
    void SetUp() override { Screen::SetSize(1280, 720); }
    // Pointer positions are y up; the pass works y down.
    void Push(int id, PointerPhase phase, float guiX, float guiY) {
        // A gui y of 30, near the top, becomes 690 here.
        e.input().PushPointer(id, phase, {guiX, 720 - guiY});
    }
    void Frame() { e.Frame(1.0 / 60); }

    Engine e{1};
};

TEST_F(GuiTest, ButtonClicksWhenReleasedOverTheButtonItWasPressedOn) {
    struct Case {
        const char* what;
        // Frames of pointer notifications in gui pixels: phase, x, y.
        std::vector<std::vector<std::tuple<PointerPhase, float, float>>> frames;
        // What Button returned in each frame, so it needs one entry per element of frames.
        std::vector<bool> clicked;
    };
    using P = PointerPhase;
    // The button spans x 10 to 110 and y 10 to 60, so (50, 30) is inside and (300, 30) is not. The
    // empty frames show that a press survives without new events and that a click is reported for
    // one frame only.
    const Case cases[] = {
        {"tap in one frame", {{{P::Down, 50, 30}, {P::Up, 52, 31}}}, {true}},
        {"held over frames",
         {{{P::Down, 50, 30}}, {}, {{P::Up, 50, 30}}, {}},
         {false, false, true, false}},
        {"released outside",
         {{{P::Down, 50, 30}}, {{P::Move, 300, 300}, {P::Up, 300, 300}}},
         {false, false}},
        {"pressed outside, released inside",
         {{{P::Down, 300, 30}}, {{P::Up, 50, 30}}},
         {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> clicked;
        GameObject* go = GameObject::Create("overlay");
        go->AddComponent<Overlay>([&] {
            // Adds one entry per OnGUI call, so the expected lists also rely on a single pass per
            // frame.
            clicked.push_back(Gui::Button({10, 10, 100, 50}, "More"));
        });
        for (auto& frame : c.frames) {
            for (auto& [phase, x, y] : frame)
                Push(0, phase, x, y);
            Frame();
        }
        // Compared before the closing frame below, so nothing that frame might add can count.
        EXPECT_EQ(clicked, c.clicked);
        // The lambda refers to this iteration's clicked, so the overlay must not run again once
        // the iteration ends.
        World::Current()->Destroy(go);
        Frame();
    }
}

TEST_F(GuiTest, OverlappingButtonsGiveThePressToTheOneCalledFirst) {
    int close = 0, picture = 0;
    GameObject::Create("ad")->AddComponent<Overlay>([&] {
        // This button spans x 540 to 585 and y 160 to 206, wholly inside the larger one below, so
        // the order of these two calls decides who gets a press there.
        if (Gui::Button({540, 160, 45, 46}, "", GuiStyle::None)) ++close;
        if (Gui::Button({340, 160, 600, 400}, "", GuiStyle::None)) ++picture;
    });
    Push(0, PointerPhase::Down, 560, 180);
    Push(0, PointerPhase::Up, 560, 180);
    Frame();
    // This point lies in the larger button alone, which shows that it still takes presses of its
    // own.
    Push(1, PointerPhase::Down, 400, 400);
    Push(1, PointerPhase::Up, 400, 400);
    Frame();
    EXPECT_EQ(close, 1);
    EXPECT_EQ(picture, 1);
}

TEST_F(GuiTest, AReleaseAndANewPressInOneFrameEachReachTheirOwnButton) {
    std::vector<std::string> clicks;
    GameObject::Create("bar")->AddComponent<Overlay>([&] {
        if (Gui::Button({0, 0, 100, 100}, "left")) clicks.push_back("left");
        if (Gui::Button({200, 0, 100, 100}, "right")) clicks.push_back("right");
    });
    Push(0, PointerPhase::Down, 250, 50);
    Frame();
    // The button called first must not take the release of the press the other one holds.
    Push(0, PointerPhase::Up, 250, 50);
    Push(0, PointerPhase::Down, 50, 50);
    Push(0, PointerPhase::Up, 50, 50);
    Frame();
    // The order is that of the calls in the lambda, not of the events: right was released first,
    // but left is called first.
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "right"}));
}

TEST_F(GuiTest, APassRecordsItsDrawCommandsForTheRenderer) {
    GameObject::Create("overlay")->AddComponent<Overlay>([] {
        Gui::SetDepth(1);
        Gui::DrawTexture({0, 0, 60, 60}, "icon");
        Gui::SetDepth(0);
        Gui::SetColor({1, 0, 0, 1});
        Gui::Label({0, 0, 1280, 720}, "log line");
        Gui::Button({10, 10, 100, 50}, "Play");
    });
    // Never released in this test, so the button stays pressed through both frames.
    Push(0, PointerPhase::Down, 20, 20);
    Frame();
    const auto& cmds = e.gui().commands();
    ASSERT_EQ(cmds.size(), 3u);
    // Commands are kept in call order here; depth counts only in CommandsInDrawOrder.
    EXPECT_EQ(cmds[0].kind, GuiDrawCommand::Kind::Texture);
    EXPECT_EQ(cmds[0].texture, "icon");
    EXPECT_EQ(cmds[0].color, Color::white());
    EXPECT_EQ(cmds[1].kind, GuiDrawCommand::Kind::Label);
    EXPECT_EQ(cmds[1].text, "log line");
    EXPECT_EQ(cmds[1].color, Color::red());
    EXPECT_EQ(cmds[2].kind, GuiDrawCommand::Kind::Button);
    EXPECT_EQ(cmds[2].rect, (Rect{10, 10, 100, 50}));
    EXPECT_TRUE(cmds[2].pressed);
    // Higher depth is drawn first (further back).
    auto order = e.gui().CommandsInDrawOrder();
    EXPECT_EQ(order[0].texture, "icon");
    EXPECT_EQ(order[1].text, "log line");

    // The next pass starts from a clean list and a white colour.
    Frame();
    ASSERT_EQ(e.gui().commands().size(), 3u);
    // The lambda ended the last pass with red and draws the icon before it sets a colour, so white
    // proves the reset.
    EXPECT_EQ(e.gui().commands()[0].color, Color::white());
    EXPECT_TRUE(e.gui().commands()[2].pressed);
}

TEST_F(GuiTest, CallsOutsideThePassDrawNothing) {
    ScopedLogCapture capture;
    // No frame is running, so there is no pass to draw into.
    EXPECT_FALSE(Gui::Button({0, 0, 100, 100}, "x"));
    Gui::Label({0, 0, 10, 10}, "x");
    EXPECT_TRUE(e.gui().commands().empty());
}

}  // namespace
}  // namespace engine
