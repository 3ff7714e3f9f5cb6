/*
 * Keeps one on/off choice in the settings store and pushes it to the input; each read goes to the
 * store, so no cached copy can fall out of step.
 */
#include "screens/pause/MouseTiltSetting.h"

#include "engine/input/InputState.h"
#include "engine/storage/Storage.h"

bool MouseTiltSetting::Get() {
    return engine::Storage::Files().GetBool(STR_MOUSETILT, false);
}

void MouseTiltSetting::Toggle() {
    engine::FileStore& store = engine::Storage::Files();
    store.SetBool(STR_MOUSETILT, !Get());
    store.Flush();
    // Apply reads the choice back from the store, so it has to follow SetBool.
    Apply();
}

void MouseTiltSetting::Apply() {
    if (engine::InputState* in = engine::InputState::Current()) in->SetPointerTilt(Get());
}

void MouseTiltSetting::ShowOn(ViewMono& view) {
    if (view.GetText(txtMouseTilt)) view.SetText(txtMouseTilt, Get() ? "On" : "Off");
}

bool MouseTiltSetting::HandButton(ViewMono& view, const std::string& name) {
    if (name != btnMouseTilt) return false;
    Toggle();
    ShowOn(view);
    return true;
}
