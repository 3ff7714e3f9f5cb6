#include "app/DesktopControls.h"

#include <string>
#include <vector>

#include "foundation/KeyMap.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/KeyBindings.h"

namespace app {

namespace {
struct Target {
    std::vector<std::string> widgets;
    float tilt = 0;
};

// The on-screen controls each action works, as a finger would: each key
// holds the first of its widgets that is on screen.
Target TargetOf(ControlAction a) {
    constexpr float tilt = platform::DesktopInput::kStickTilt;
    switch (a) {
        case ControlAction::Throttle:
            return {{"btnThrottleG", "btnThrottleA", "btnThrottleW"}};
        case ControlAction::Brake:
            return {{"btnBrakeG", "btnBrakeA", "btnBrakeW"}};
        case ControlAction::SteerLeft:
            return {{"btnSteerLeft"}, -tilt};
        case ControlAction::SteerRight:
            return {{"btnSteerRight"}, tilt};
        case ControlAction::Boost:
            return {{"btnFull"}};
        case ControlAction::Horn:
            return {{"btnHorn"}};
        case ControlAction::Camera:
            return {{"btnCamera"}};
        case ControlAction::Pause:
            // Escape is "back", as on any desktop: it first closes the pop-up
            // or window on top (the controls page, the calendar, the reel, the
            // paint box, a yes/no question, the settings, a pop-up's X), then
            // resumes or pauses a run. The pause screen's resume button comes
            // before the pause button, which may still be active under the
            // pause panel. On the menu, it asks whether to leave the game.
            return {{"btnCloseControls", "btnSignClose", "btnBonusBack", "btnColorClose",
                     "btnNoQuit", "btnNoRestart", "btnCloseSet", "btnClose", "btnResume",
                     "btnPause", "btnExit"}};
        case ControlAction::Count:
            break;
    }
    return {};
}
}  // namespace

void BindControls(platform::KeyBindings& bindings) {
    bindings.Clear();
    for (const KeyMap::Action& a : KeyMap::Actions()) {
        Target t = TargetOf(a.action);
        // The controller stands for the default keys (see DesktopInput).
        bindings.Bind(KeyMap::KeysOf(a.action), t.widgets, t.tilt, a.defaults);
    }
}

ControlsBinder::ControlsBinder(platform::KeyBindings& bindings)
    : bindings_(bindings), version_(KeyMap::version()) {
    BindControls(bindings_);
}

void ControlsBinder::Update() {
    if (version_ == KeyMap::version()) return;
    version_ = KeyMap::version();
    BindControls(bindings_);
}

}  // namespace app
