#pragma once
#include <string>
#include <vector>

#include "engine/input/Key.h"

/// The actions a keyboard or a game controller works while driving.
enum class ControlAction {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Boost,
    Horn,
    Camera,
    Pause,
    Count
};

/// What a key does on the screens outside the driving itself (menus,
/// garage, map choice, pause, game over, settings, pop-ups): move the focus
/// that way, to the next control (Tab), press the focused control, or go
/// back.
enum class NavAction { None, Up, Down, Left, Right, Next, Press, Back };

/// Which keys work each driving action, as the player chose them on the
/// Controls page. A changed action holds the one key the player pressed;
/// the others keep their default keys. Choices live in the file-backed
/// store (one "INT_KEY_..." value per changed action) and are flushed at
/// once. The game controller's buttons are fixed and only named here.
class KeyMap {
public:
    struct Action {
        ControlAction action;
        /// What the Controls page calls it.
        const char* caption;
        /// The store key of the player's choice.
        const char* storeKey;
        std::vector<engine::Key> defaults;
        /// The controller's button, stick or trigger that works it.
        const char* pad;
    };
    enum class Rebind { Done, InUse, Reserved };

    /// Every action, in the order the Controls page lists them.
    static const std::vector<Action>& Actions();
    static const Action& Of(ControlAction a);
    /// The keys working the action now.
    static std::vector<engine::Key> KeysOf(ControlAction a);
    /// Gives the action the one key k. Refused when another action uses k
    /// (holder then names it) or when the window keeps k for itself.
    static Rebind SetKey(ControlAction a, engine::Key k, ControlAction* holder = nullptr);
    /// Every action back to its default keys.
    static void Reset();
    /// Changes with every choice and reset, so the window can rebind its keys.
    static int version();

    /// The key's name as the Controls page writes it ("W", "Up", "Shift").
    static std::string KeyName(engine::Key k);
    /// The keys' names joined with " / ".
    static std::string KeysText(const std::vector<engine::Key>& keys);
    /// What k does outside the driving: the arrows move the focus, Tab goes
    /// to the next control (Shift+Tab back), Enter, the keypad's Enter and
    /// Space press it. From the pad (as the keys its buttons stand for): the
    /// d-pad and the stick move, A presses, B goes back. Escape (the pad's
    /// Start) goes back through the Pause action's keys as in a run. These
    /// keys are fixed: the Controls page changes only the driving keys.
    static NavAction NavigationOf(engine::Key k, bool fromPad);
    /// F11 (fullscreen) and F12 (screenshot) belong to the window.
    static bool Reserved(engine::Key k);
};
