/*
 * Resolves driving actions to keys by combining a fixed table of defaults with at most one stored
 * key per action. Lookups go to the store on each call, so a rebind or reset takes effect at once
 * without a cache to refresh. Rebinding checks the key against what the other actions currently
 * use, and each change raises a counter that callers can compare. Menu navigation is a separate
 * fixed mapping that ignores the stored choices.
 */
#include "foundation/KeyMap.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"

using engine::Key;

namespace {
// Lives in memory only and starts at 0 in each process, so compare it with an earlier reading, not
// with a saved one.
int g_version = 0;

// Both ends are excluded, since None and Count are markers. Checking the raw integer comes before
// any cast of a stored value to Key.
bool IsKey(int value) {
    return value > static_cast<int>(Key::None) && value < static_cast<int>(Key::Count);
}
}  // namespace

const std::vector<KeyMap::Action>& KeyMap::Actions() {
    // Entries must stay in the order of ControlAction, because Of uses the enum value as the
    // index. Changing a storeKey would orphan the choices players have already saved.
    static const std::vector<Action> actions = {
        {ControlAction::Throttle, "Throttle", "INT_KEY_THROTTLE", {Key::UpArrow, Key::W}, "RT"},
        {ControlAction::Brake, "Brake", "INT_KEY_BRAKE", {Key::DownArrow, Key::S}, "LT"},
        {ControlAction::SteerLeft,
         "Steer left",
         "INT_KEY_LEFT",
         {Key::LeftArrow, Key::A},
         "Stick left"},
        {ControlAction::SteerRight,
         "Steer right",
         "INT_KEY_RIGHT",
         {Key::RightArrow, Key::D},
         "Stick right"},
        {ControlAction::Boost,
         "Boost",
         "INT_KEY_BOOST",
         {Key::LeftShift, Key::RightShift, Key::Space},
         "A / X"},
        {ControlAction::Horn, "Horn", "INT_KEY_HORN", {Key::H}, "B"},
        {ControlAction::Camera, "Camera", "INT_KEY_CAMERA", {Key::C}, "Y"},
        {ControlAction::Pause, "Pause", "INT_KEY_PAUSE", {Key::Escape, Key::P}, "Start / Back"},
    };
    return actions;
}

// Pad buttons arrive as keys, so fromPad decides where the same key means different things: H is
// Back from the pad but nothing from the keyboard.
NavAction KeyMap::NavigationOf(Key k, bool fromPad) {
    switch (k) {
        case Key::UpArrow:
            return NavAction::Up;
        case Key::DownArrow:
            return NavAction::Down;
        case Key::LeftArrow:
            return NavAction::Left;
        case Key::RightArrow:
            return NavAction::Right;
        case Key::Space:  // the pad's A
            return NavAction::Press;
        case Key::Tab:
            return fromPad ? NavAction::None : NavAction::Next;
        case Key::Return:
        case Key::KeypadEnter:
            return fromPad ? NavAction::None : NavAction::Press;
        case Key::H:  // the pad's B; on the keyboard H stays the horn
            return fromPad ? NavAction::Back : NavAction::None;
        default:
            return NavAction::None;
    }
}

const KeyMap::Action& KeyMap::Of(ControlAction a) {
    // Count has no entry here and must not be passed.
    return Actions()[static_cast<std::size_t>(a)];
}

std::vector<Key> KeyMap::KeysOf(ControlAction a) {
    const Action& act = Of(a);
    engine::FileStore& store = engine::Storage::Files();
    // A missing key means the player never changed the action, which is normal and therefore
    // returns the defaults without a warning.
    if (!store.HasKey(act.storeKey)) return act.defaults;
    int stored = store.GetInt(act.storeKey, 0);
    if (!IsKey(stored) || Reserved(static_cast<Key>(stored))) {
        engine::Debug::LogWarning("{} holds no key the game knows ({}); using the default keys",
                                  act.storeKey, stored);
        return act.defaults;
    }
    // A choice replaces the whole default list. Boost set to Space no longer answers to either
    // Shift.
    return {static_cast<Key>(stored)};
}

bool KeyMap::Reserved(Key k) {
    return k == Key::None || k == Key::Count || k == Key::F11 || k == Key::F12;
}

KeyMap::Rebind KeyMap::SetKey(ControlAction a, Key k, ControlAction* holder) {
    if (Reserved(k)) return Rebind::Reserved;
    for (const Action& other : Actions()) {
        // The action's own keys are no conflict, so a player can narrow Boost to one of its
        // defaults.
        if (other.action == a) continue;
        // Compares with the keys in force, not the defaults: once Throttle is moved to T, both W
        // and the up arrow are free for other actions.
        std::vector<Key> keys = KeysOf(other.action);
        if (std::find(keys.begin(), keys.end(), k) != keys.end()) {
            if (holder) *holder = other.action;
            return Rebind::InUse;
        }
    }
    engine::FileStore& store = engine::Storage::Files();
    store.SetInt(Of(a).storeKey, static_cast<int>(k));
    store.Flush();
    // Raised only after the store holds the new key, so a caller that sees the change reads the
    // new binding. Refused calls leave it alone.
    ++g_version;
    return Rebind::Done;
}

void KeyMap::Reset() {
    engine::FileStore& store = engine::Storage::Files();
    // Deleting the keys, rather than writing defaults, is what restores actions with several
    // default keys, as the store holds just one per action.
    for (const Action& act : Actions())
        store.DeleteKey(act.storeKey);
    store.Flush();
    ++g_version;
}

int KeyMap::version() {
    return g_version;
}

std::string KeyMap::KeyName(Key k) {
    int v = static_cast<int>(k);
    // The offset from the first key of the range picks the character, which relies on letters,
    // digits and function keys each being consecutive in Key.
    if (k >= Key::A && k <= Key::Z)
        return std::string(1, static_cast<char>('A' + (v - static_cast<int>(Key::A))));
    if (k >= Key::Alpha0 && k <= Key::Alpha9)
        return std::string(1, static_cast<char>('0' + (v - static_cast<int>(Key::Alpha0))));
    if (k >= Key::F1 && k <= Key::F12)
        return "F" + std::to_string(v - static_cast<int>(Key::F1) + 1);
    switch (k) {
        case Key::UpArrow:
            return "Up";
        case Key::DownArrow:
            return "Down";
        case Key::LeftArrow:
            return "Left";
        case Key::RightArrow:
            return "Right";
        case Key::Space:
            return "Space";
        case Key::Return:
            return "Enter";
        case Key::KeypadEnter:
            return "Keypad Enter";
        case Key::Escape:
            return "Escape";
        case Key::Backspace:
            return "Backspace";
        case Key::Tab:
            return "Tab";
        case Key::LeftShift:
            return "Left Shift";
        case Key::RightShift:
            return "Right Shift";
        case Key::LeftControl:
            return "Left Ctrl";
        case Key::RightControl:
            return "Right Ctrl";
        case Key::LeftAlt:
            return "Left Alt";
        case Key::RightAlt:
            return "Right Alt";
        default:
            return "?";
    }
}

std::string KeyMap::KeysText(const std::vector<Key>& keys) {
    // A pair merges only when both sides are in the list; a lone left Shift keeps its full name.
    auto has = [&](Key k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
    // Both keys of a left and right pair read as one.
    struct Pair {
        Key left, right;
        const char* name;
    };
    const Pair pairs[] = {{Key::LeftShift, Key::RightShift, "Shift"},
                          {Key::LeftControl, Key::RightControl, "Ctrl"},
                          {Key::LeftAlt, Key::RightAlt, "Alt"}};
    std::string out;
    for (Key k : keys) {
        std::string name = KeyName(k);
        for (const Pair& p : pairs)
            if (has(p.left) && has(p.right)) {
                // The left key carries the shared name and the right one is dropped. Boost's
                // defaults, left Shift, right Shift and Space, come out as "Shift / Space".
                if (k == p.right) name.clear();
                if (k == p.left) name = p.name;
            }
        if (name.empty()) continue;
        if (!out.empty()) out += " / ";
        out += name;
    }
    return out;
}
