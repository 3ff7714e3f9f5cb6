#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class GameInfoView;
class GameView;
class InputSystem;
class OverView;
class PauseView;
class SetView;
class SteeringWheel;

/// The screens' widget trees, as a UI editor would have laid them out on the
/// 1280 x 720 reference canvas, with the widget names the screens match.
namespace content::ui {

/// The screens of a driving scene, as built.
struct RunScreensUi {
    /// The driving controls (pedals, steering, boost, horn, camera, pause).
    GameView* controls = nullptr;
    /// The driving information panel (speed, gear, score, clock, streak).
    GameInfoView* info = nullptr;
    PauseView* pause = nullptr;
    OverView* over = nullptr;
    /// The control layouts' groups: tilt (G), buttons (A), wheel (W).
    engine::GameObject* tiltGroup = nullptr;
    engine::GameObject* buttonsGroup = nullptr;
    engine::GameObject* wheelGroup = nullptr;
    /// The on-screen steering wheel of the wheel layout.
    SteeringWheel* wheel = nullptr;

    /// Gives the input system the three layout groups and the wheel.
    void WireInput(InputSystem* input) const;
};

/// Builds, under canvas, the driving scene's screens back to front: the
/// information panel and the controls (shown), the pause screen and the
/// game-over screen (both closed). Call inside the scene's build, after the
/// boot object, so the views start with the scene.
RunScreensUi BuildRunScreens(engine::Transform* canvas);

/// The information panel alone (shown).
GameInfoView* BuildGameInfo(engine::Transform* canvas);
/// The controls alone (shown); fills the groups and the wheel of ui.
GameView* BuildControls(engine::Transform* canvas, RunScreensUi& ui);
/// The pause screen alone (closed).
PauseView* BuildPauseScreen(engine::Transform* canvas);
/// The game-over screen alone (closed).
OverView* BuildOverScreen(engine::Transform* canvas);

/// The menu scene's settings window (closed until the menu or the garage
/// opens it through SetViewPresenter::ShowSeting).
SetView* BuildSetWindow(engine::Transform* canvas);

}  // namespace content::ui
