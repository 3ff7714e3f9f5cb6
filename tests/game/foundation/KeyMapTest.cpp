#include "foundation/KeyMap.h"

#include "game/support/GameTest.h"

namespace {

using engine::Key;

class KeyMapTest : public GameTest {
protected:
    /// The stores as the next start of the game finds them.
    void Restart() {
        engine::Storage::Close();
        ASSERT_TRUE(engine::Storage::Open(DataDir()));
    }
};

TEST_F(KeyMapTest, FirstStartHasTheDefaultKeysOfEveryAction) {
    EXPECT_EQ(KeyMap::Actions().size(), static_cast<std::size_t>(ControlAction::Count));
    for (std::size_t i = 0; i < KeyMap::Actions().size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(KeyMap::Actions()[i].action), i)
            << "listed out of order";
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Throttle), (std::vector<Key>{Key::UpArrow, Key::W}));
    EXPECT_EQ(KeyMap::KeysText(KeyMap::KeysOf(ControlAction::Pause)), "Escape / P");
    // Left and right Shift read as one key; one of them alone keeps its side.
    EXPECT_EQ(KeyMap::KeysText(KeyMap::KeysOf(ControlAction::Boost)), "Shift / Space");
    EXPECT_EQ(KeyMap::KeysText({Key::RightShift, Key::Alpha7}), "Right Shift / 7");
}

TEST_F(KeyMapTest, AChosenKeyIsKeptAcrossStartsUntilReset) {
    int before = KeyMap::version();
    EXPECT_EQ(KeyMap::SetKey(ControlAction::Horn, Key::J), KeyMap::Rebind::Done);
    EXPECT_NE(KeyMap::version(), before);
    Restart();
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Horn), std::vector<Key>{Key::J});
    // The old key is free again for another action.
    EXPECT_EQ(KeyMap::SetKey(ControlAction::Camera, Key::H), KeyMap::Rebind::Done);

    KeyMap::Reset();
    Restart();
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Horn), std::vector<Key>{Key::H});
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Camera), std::vector<Key>{Key::C});
}

TEST_F(KeyMapTest, KeysInUseOrKeptByTheWindowAreRefused) {
    struct Case {
        ControlAction action;
        Key key;
        KeyMap::Rebind result;
        ControlAction holder;
    };
    const Case cases[] = {
        {ControlAction::Throttle, Key::S, KeyMap::Rebind::InUse, ControlAction::Brake},
        {ControlAction::Horn, Key::Space, KeyMap::Rebind::InUse, ControlAction::Boost},
        {ControlAction::Horn, Key::F11, KeyMap::Rebind::Reserved, ControlAction::Count},
        {ControlAction::Horn, Key::F12, KeyMap::Rebind::Reserved, ControlAction::Count},
        // An action may take back one of its own keys.
        {ControlAction::Throttle, Key::W, KeyMap::Rebind::Done, ControlAction::Count},
    };
    for (const Case& c : cases) {
        ControlAction holder = ControlAction::Count;
        EXPECT_EQ(KeyMap::SetKey(c.action, c.key, &holder), c.result) << KeyMap::KeyName(c.key);
        EXPECT_EQ(holder, c.holder) << KeyMap::KeyName(c.key);
    }
    // The refusals changed nothing.
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Horn), std::vector<Key>{Key::H});
    EXPECT_EQ(KeyMap::KeysOf(ControlAction::Throttle), std::vector<Key>{Key::W});
}

TEST_F(KeyMapTest, AStoredValueThatIsNoKeyFallsBackToTheDefaults) {
    for (int bad : {0, -3, 9999, static_cast<int>(Key::F12)}) {
        engine::Storage::Files().SetInt("INT_KEY_BRAKE", bad);
        EXPECT_EQ(KeyMap::KeysOf(ControlAction::Brake), (std::vector<Key>{Key::DownArrow, Key::S}))
            << bad;
    }
}

// The screens' keys: the arrows, Tab and the press keys on the keyboard; the
// d-pad, A and B from the pad. H stays the horn on the keyboard and letters
// never navigate, so WASD cannot wander over a screen.
TEST(KeyMapNavigationTest, WhichKeysMoveTheFocusPressAndGoBack) {
    struct Case {
        Key key;
        bool pad;
        NavAction action;
    };
    for (Case c : {Case{Key::UpArrow, false, NavAction::Up},
                   {Key::DownArrow, true, NavAction::Down},
                   {Key::LeftArrow, false, NavAction::Left},
                   {Key::RightArrow, true, NavAction::Right},
                   {Key::Tab, false, NavAction::Next},
                   {Key::Tab, true, NavAction::None},
                   {Key::Return, false, NavAction::Press},
                   {Key::KeypadEnter, false, NavAction::Press},
                   {Key::Space, false, NavAction::Press},
                   {Key::Space, true, NavAction::Press},
                   {Key::H, true, NavAction::Back},
                   {Key::H, false, NavAction::None},
                   {Key::W, false, NavAction::None},
                   {Key::Escape, false, NavAction::None},
                   {Key::LeftShift, true, NavAction::None}})
        EXPECT_EQ(KeyMap::NavigationOf(c.key, c.pad), c.action)
            << KeyMap::KeyName(c.key) << (c.pad ? " (pad)" : "");
}

}  // namespace
