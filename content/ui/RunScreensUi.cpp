#include "content/ui/RunScreensUi.h"

namespace content::ui {

RunScreensUi BuildRunScreens(engine::Transform* canvas) {
    RunScreensUi ui;
    // Back to front: the pause and game-over screens cover the HUD.
    ui.info = BuildGameInfo(canvas);
    BuildControls(canvas, ui);
    ui.pause = BuildPauseScreen(canvas);
    ui.over = BuildOverScreen(canvas);
    return ui;
}

}  // namespace content::ui
