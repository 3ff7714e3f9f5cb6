#pragma once
#include "engine/core/Transform.h"

class MenuView;

namespace content::ui {

/// Builds the main menu under canvas (closed at load; the menu itself opens
/// it or the garage on the first frame): the title, the play button, the
/// settings and host buttons, free coins, more games, a promoted game and
/// the exit. Call inside the scene's build, after the garage, the settings
/// window and the pop-ups, so the menu lies on top of the garage.
MenuView* BuildMenu(engine::Transform* canvas);

}  // namespace content::ui
