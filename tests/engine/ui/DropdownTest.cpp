/*
 * Drives a drop-down through simulated taps and direct calls, and checks its value, caption, open
 * state and change notifications together. The fixture builds a four-option drop-down whose
 * listener appends to a shared vector, so a test can tell one notification from none or two. Taps
 * queue pointer input and then run a frame; the setters and Pick act at once and need no frame
 * before their results are read.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::UiTest;

class DropdownTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A drop-down at (100, 400) in reference units, 200 x 40; its list hangs below it.
        GameObject* go = Widget("dropCamera", {100, 400, 200, 40});
        drop = go->AddComponent<Dropdown>();
        caption = Widget("Label", {0, 0, 200, 40}, go)->AddComponent<Text>();
        drop->captionText = caption;
        drop->AddOptions({"Far", "Near", "Cockpit", "Top"});
        drop->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        Frame();
    }
    // Press and release are queued before the one Frame(), so a whole click is handled in a single
    // frame.
    void Tap(Vec2 p) {
        Down(0, p);
        Up(0, p);
        Frame();
    }
    // Centre of option i in the open list.
    static Vec2 Option(int i) { return {200, 400 - 40 * i - 20.0f}; }

    Dropdown* drop = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, ValueChangesNotifyOnlyWhenTheValueReallyChanges) {
    struct Step {
        const char* what;
        int value;
        bool notify;
        int expectValue;
        std::vector<int> expectChanges;
    };
    const Step steps[] = {
        {"same as now", 0, true, 0, {}},
        {"a new value", 2, true, 2, {2}},
        {"the same again", 2, true, 2, {2}},
        {"past the end clamps", 9, true, 3, {2, 3}},
        {"below zero clamps", -1, true, 0, {2, 3, 0}},
        {"without notification", 1, false, 1, {2, 3, 0}},
    };
    // The steps share one drop-down, so order matters: each starts from the value the previous one
    // left, and expectChanges is the whole history so far. With four options, 9 clamps to 3 and -1
    // to 0. The caption must follow even the silent setter.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.notify)
            drop->SetValue(s.value);
        else
            drop->SetValueWithoutNotify(s.value);
        EXPECT_EQ(drop->value(), s.expectValue);
        EXPECT_EQ(changes, s.expectChanges);
        EXPECT_EQ(caption->text, drop->options[s.expectValue].text);
    }
    // A fresh event replaces the content's listeners.
    drop->onValueChanged = UiEvent<int>();
    // The value is 1 here, so 3 is a real change and a surviving listener would have added to the
    // history.
    drop->SetValue(3);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 0}));
}

TEST_F(DropdownTest, PickingWithThePointerChoosesClosesAndNotifiesOnce) {
    EXPECT_EQ(caption->text, "Far");
    Tap({200, 420});
    ASSERT_TRUE(drop->IsExpanded());
    // Option(2) is (200, 300): 400 less two rows of 40, less half a row.
    Tap(Option(2));
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(drop->value(), 2);
    EXPECT_EQ(caption->text, "Cockpit");
    EXPECT_EQ(changes, (std::vector<int>{2}));

    // Picking the option already chosen closes the list without a notification.
    Tap({200, 420});
    Tap(Option(2));
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(DropdownTest, AClickBesideTheOpenListOnlyClosesIt) {
    int clicks = 0;
    Widget("btnUnder", {800, 100, 200, 200})->AddComponent<Button>()->onClick.AddListener([&] {
        ++clicks;
    });
    Tap({200, 420});
    ASSERT_TRUE(drop->IsExpanded());
    // This point is the centre of btnUnder, so only the open list can keep the click from it.
    Tap({900, 200});
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(changes.empty());
    // Closed, the button underneath is reachable again.
    Tap({900, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DropdownTest, HeadlessPickActsLikeAClickOnTheOption) {
    EXPECT_TRUE(drop->Pick(3));
    EXPECT_EQ(drop->value(), 3);
    // Valid indices are 0 to 3; a refused pick returns false and, unlike SetValue, does not clamp.
    EXPECT_FALSE(drop->Pick(4));
    EXPECT_FALSE(drop->Pick(-1));
    EXPECT_EQ(drop->value(), 3);
    EXPECT_EQ(changes, (std::vector<int>{3}));
}

TEST_F(DropdownTest, DoesNotOpenWhenNotInteractableOrEmpty) {
    drop->SetInteractable(false);
    Tap({200, 420});
    EXPECT_FALSE(drop->IsExpanded());

    drop->SetInteractable(true);
    drop->ClearOptions();
    EXPECT_EQ(caption->text, "");
    // With no options left the value can only be 0, which it already was, so no notification
    // follows.
    drop->SetValue(2);
    EXPECT_EQ(drop->value(), 0);
    Tap({200, 420});
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, HidingTheDropdownClosesItsList) {
    Tap({200, 420});
    ASSERT_TRUE(drop->IsExpanded());
    drop->gameObject()->SetActive(false);
    EXPECT_FALSE(drop->IsExpanded());
    // The list counts as closed at once, but its object is looked for only after a frame has run.
    Frame();
    EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr);
}

}  // namespace
}  // namespace engine
