/*
 * Turns a choice in either drop-down into a view event that carries the chosen index.
 */
#include "screens/pause/SettingsDropdowns.h"

namespace {
void BindOne(ViewMono& view, engine::Dropdown* drop, ViewEvent ve) {
    if (!drop) return;
    // The listener holds the view weakly, so a change after the view is gone sends nothing.
    engine::Weak<ViewMono> self(&view);
    drop->onValueChanged = engine::UiEvent<int>();
    drop->onValueChanged.AddListener([self, ve](int index) {
        if (ViewMono* v = self.get()) v->Send(ve, index);
    });
}
}  // namespace

void SettingsDropdowns::Bind(ViewMono& view, engine::Dropdown* camera, engine::Dropdown* control) {
    BindOne(view, camera, ViewEvent::CameraChange);
    BindOne(view, control, ViewEvent::ControlChange);
}
