#pragma once
#include "engine/input/Key.h"

namespace engine {

class InputState;

/// Where a held key comes from: the keyboard, or a game controller whose
/// buttons, triggers and stick stand for keys.
enum class KeySource { Keyboard, Pad };

/// What the game does with keys beyond reading them (on a desktop, keys that
/// work the on-screen controls as a finger would). The game installs one on
/// the InputState; a backend that reads keys tells it every change as it
/// happens and calls Update once a frame after its events, so whatever the
/// router pushes (pointers) belongs to the same frame as the keys behind it.
class KeyRouter {
public:
    /// Pointer ids from here on belong to the router; backends keep theirs below.
    static constexpr int kFirstPointerId = 1000;

    virtual ~KeyRouter() = default;
    /// k went down or up on the given source (the key itself is already pushed).
    virtual void KeyChanged(Key k, bool down, KeySource source, InputState& in) = 0;
    /// Once a frame, after the backend's events.
    virtual void Update(InputState& in) = 0;
    /// The accelerometer lean, in g, that the held keys ask for (keys that
    /// steer where no on-screen control takes them); false when none asks.
    virtual bool KeyTilt(float& tilt) const = 0;
    /// Whether the keyboard key k is one that may lean the accelerometer.
    virtual bool Tilts(Key k) const = 0;
    /// Whether the keys move a focus over the screens now rather than drive
    /// (so the pad's stick may stand for the up and down arrows too).
    virtual bool Navigating() const { return false; }
};

}  // namespace engine
