#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class MapView;

namespace content::ui {

/// Builds the map selection under canvas (closed at load): the top bar with
/// the coins, the way back and free coins; the map page with the two maps,
/// their lock buttons and prices and the highlight of the chosen map; the
/// mode page with the four modes, the three records and the highlight of
/// the chosen mode, and the play button. carContainer is the garage's car
/// display, hidden while the screen is open; left out, the scene's active
/// "CarPos" is used. Call inside the scene's build, after the showroom.
MapView* BuildMapSelection(engine::Transform* canvas, engine::GameObject* carContainer = nullptr);

}  // namespace content::ui
