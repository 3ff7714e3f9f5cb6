#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/KeyRouter.h"
#include "engine/math/Vec2.h"
#include "engine/ui/FocusNavigator.h"
#include "foundation/KeyMap.h"
#include "screens/controls/KeyBindings.h"

namespace engine {
class GameObject;
class InputState;
}  // namespace engine

/// Keys and the game controller working the on-screen controls as a finger
/// would (see KeyBindings): a binding whose key goes down puts a finger on the
/// first of its widgets that is on screen, and lifts it there when the last of
/// its keys goes up. A widget that was not on screen when its key went down
/// (the HUD still hidden) takes the press as soon as it shows. A steering key
/// with no steering button on screen (the tilt control type) asks for a lean
/// of the accelerometer instead.
///
/// Outside the driving itself (the menu scene, a paused or ended run) the
/// navigation keys (KeyMap::NavigationOf) move a focus over the screen on
/// top instead and press its controls (engine::FocusNavigator); while the
/// Controls page waits for a new key they are keys like any other.
///
/// Install it on the engine's InputState (SetKeyRouter) for the backend to
/// feed it; without it keys are only keys.
class ControlKeys : public engine::KeyRouter {
public:
    /// The steering keys' lean where no steering button is on screen: the game
    /// steers fully from 0.1 g.
    static constexpr float kSteerTilt = 0.1f;

    /// The on-screen widgets that work an action, by name: the same control
    /// in each control layout, first found first pressed.
    static std::vector<std::string> WidgetsOf(ControlAction a);

    /// Where a screen's focus starts: its main action (pause: RESUME, game
    /// over: CONTINUE then DRIVE AGAIN, garage: BUY then GO, the map choice's
    /// NEXT and PLAY, the menu's PLAY, the daily reward's CLAIM, the prize
    /// reel's SPIN, a yes/no question's NO).
    static const std::vector<std::string>& FirstControls();

    ControlKeys();
    KeyBindings& bindings() { return bindings_; }
    engine::FocusNavigator& navigator() { return nav_; }
    /// Binds the keys of the Controls page (KeyMap) to the game's on-screen
    /// controls, replacing every earlier binding, and from then on binds them
    /// again whenever the player changes a key. The controller keeps working
    /// each action through the keys it stands for, whatever keys the player
    /// picked.
    void BindGameControls();

    void KeyChanged(engine::Key k, bool down, engine::KeySource source,
                    engine::InputState& in) override;
    void Update(engine::InputState& in) override;
    bool KeyTilt(float& tilt) const override;
    bool Tilts(engine::Key k) const override;
    /// True for the game's screens (BindGameControls) outside the driving
    /// itself, unless the Controls page waits for a key.
    bool Navigating() const override;
    /// The game's screens are up (not a run being driven): the focus is kept.
    bool FocusOn() const;
    /// A run is being driven: a driving scene, neither paused nor ended.
    static bool Driving();

private:
    struct BindingState {
        bool active = false;
        bool pressed = false;
        /// Where the finger went down (and will lift).
        engine::Vec2 position;
    };
    using KeySet = std::array<bool, static_cast<std::size_t>(engine::Key::Count)>;

    /// Whether the binding's keyboard keys or the controller hold it.
    bool Held(const KeyBindings::Binding& b) const;
    void Sync(engine::InputState& in);
    void TryPress(int index, engine::InputState& in);
    void Release(int index, engine::InputState& in);
    engine::GameObject* FindWidget(const KeyBindings::Binding& b) const;
    /// Takes k to the focus when it navigates now (or went down doing so);
    /// false leaves it to the bindings.
    bool Navigate(engine::Key k, bool down, bool fromPad, engine::InputState& in);
    /// Whether k is "back" (the Pause action's keys; the pad's Start, Back and B).
    static bool IsBack(engine::Key k, bool fromPad);

    KeyBindings bindings_;
    int bindingsVersion_ = -1;
    std::vector<BindingState> states_;
    KeySet keyboard_{};
    KeySet pad_{};
    /// Keys that went down moving the focus, kept from the bindings.
    KeySet navKeyboard_{};
    KeySet navPad_{};
    engine::FocusNavigator nav_;
    bool followKeyMap_ = false;
    int keyMapVersion_ = -1;
};
