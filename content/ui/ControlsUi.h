#pragma once
#include "engine/core/Transform.h"

class ControlsView;

namespace content::ui {

/// The Controls page over a settings window's shaded panel: its opener
/// button "btnControls" beside the window's closing button, and the page
/// (closed) with one row per driving action, "RESET" and "DONE".
ControlsView* BuildControlsPage(engine::Transform* settingsPanel);

}  // namespace content::ui
