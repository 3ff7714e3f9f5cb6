#pragma once
#include "engine/ui/Dropdown.h"
#include "screens/framework/ViewMono.h"

/// The camera and control drop-downs that the pause screen and the settings
/// screen both carry.
class SettingsDropdowns {
public:
    /// Gives each drop-down (either may be missing) a fresh value-changed
    /// event, replacing whatever listeners the scene configured, on which view
    /// sends CameraChange or ControlChange with the chosen index.
    static void Bind(ViewMono& view, engine::Dropdown* camera, engine::Dropdown* control);
};
