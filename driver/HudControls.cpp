#include "driver/HudControls.h"

#include "screens/hud/GameViewPresenter.h"

namespace {
// A scene with a HUD is driven only through it (a control that is not on
// screen yet is simply not pressed); a scene without one, directly.
bool HasHud() {
    return static_cast<bool>(GameViewPresenter::Instance);
}
}  // namespace

bool HudControls::Hold(Control& c, bool held) {
    if (!HasHud()) return false;
    if (held)
        c.finger.Press(c.widgets);
    else
        c.finger.Lift();
    return true;
}

void HudControls::Throttle(bool held) {
    if (!Hold(throttle_, held)) direct_.Throttle(held);
}
void HudControls::Brake(bool held) {
    if (!Hold(brake_, held)) direct_.Brake(held);
}
void HudControls::SteerLeft(bool held) {
    if (!Hold(left_, held)) direct_.SteerLeft(held);
}
void HudControls::SteerRight(bool held) {
    if (!Hold(right_, held)) direct_.SteerRight(held);
}
void HudControls::Boost(bool held) {
    if (!Hold(boost_, held)) direct_.Boost(held);
}
