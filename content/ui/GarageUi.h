#pragma once
#include "engine/core/Transform.h"

class CarsView;

namespace content::ui {

/// Builds the garage screen under canvas (closed at load): the top bar with
/// coins, tickets and the host buttons, the shown car's stats with bars, the
/// browse arrows, the lock overlay with the price and the buy button, the
/// colour panel with its ten swatches, the upgrade panel and the bonus
/// panel. The sign-in calendar is a screen of its own, built beside it.
/// carPos is the showroom's car display spot; left out, the scene's active
/// "CarPos" is used. A car already standing on the spot ("DisplayCar")
/// becomes the shown model, replaced when the garage opens. Call inside the
/// scene's build, after the boot object and the showroom, so the view
/// starts with the scene.
CarsView* BuildGarage(engine::Transform* canvas, engine::Transform* carPos = nullptr);

}  // namespace content::ui
