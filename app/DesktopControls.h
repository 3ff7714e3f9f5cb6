#pragma once

namespace platform {
class KeyBindings;
}

namespace app {

/// Binds the keys of the Controls page (KeyMap) to the on-screen controls
/// they work, replacing every earlier binding. The game controller keeps
/// working each action through the keys it stands for, whatever keys the
/// player picked.
void BindControls(platform::KeyBindings& bindings);

/// Binds the controls, and binds them again whenever the player changes a
/// key; call Update once a frame.
class ControlsBinder {
public:
    explicit ControlsBinder(platform::KeyBindings& bindings);
    void Update();

private:
    platform::KeyBindings& bindings_;
    int version_;
};

}  // namespace app
