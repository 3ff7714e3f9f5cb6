#pragma once
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/KeyRouter.h"

/// Which keys work which on-screen widgets. Holding a bound key holds a
/// finger on the widget's centre, exactly as a player's finger would: the key
/// going down presses the widget (pointer down), going up lifts the finger
/// there (pointer up, so a button is clicked). Each binding has a pointer id of
/// its own, so keys combine like fingers (throttle held while steering).
///
/// Game-controller buttons, triggers and the left stick reach the bindings as
/// the keys they stand for. Those keys hold a binding through its padKeys,
/// which stay the same when its keyboard keys are changed, so the controller
/// keeps working whatever keys the player picks. ControlKeys does the pressing.
///
/// Example (the driving screen's widget names):
///   bindings.Bind({Key::UpArrow, Key::W}, {"btnThrottleG", "btnThrottleA", "btnThrottleW"});
///   bindings.Bind({Key::LeftArrow, Key::A}, {"btnSteerLeft"}, -0.1f);
class KeyBindings {
public:
    /// Pointer ids from here on belong to the bindings, one per binding in order.
    static constexpr int kFirstPointerId = engine::KeyRouter::kFirstPointerId;

    struct Binding {
        std::vector<engine::Key> keys;
        /// The first of these that is active on screen takes the press.
        std::vector<std::string> widgets;
        /// Accelerometer x in g while a key is held and none of the widgets is on
        /// screen (the tilt control type steers with it).
        float tilt = 0;
        /// Keys the controller stands for that hold this binding.
        std::vector<engine::Key> padKeys;
    };

    /// Adds a binding and returns its index. Without padKeys the controller
    /// works it through the same keys as the keyboard.
    int Bind(std::vector<engine::Key> keys, std::vector<std::string> widgets, float tilt = 0,
             std::vector<engine::Key> padKeys = {});
    /// Removes every binding; fingers they held are lifted at the next frame.
    void Clear();
    const std::vector<Binding>& bindings() const { return bindings_; }
    static int PointerIdOf(int index) { return kFirstPointerId + index; }
    /// Changes with every edit, so the input can tell its state is stale.
    int version() const { return version_; }

private:
    std::vector<Binding> bindings_;
    int version_ = 0;
};
