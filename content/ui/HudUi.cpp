// The driving HUD: the information panel along the top and the controls
// along the bottom corners, where the thumbs rest on a phone held sideways.
#include "content/ui/PassScorePop.h"
#include "content/ui/RunHint.h"
#include "content/ui/RunScreensUi.h"
#include "content/ui/TipFade.h"
#include "content/ui/UiKit.h"
#include "engine/ui/RectTransform.h"
#include "screens/hud/GameInfoView.h"
#include "screens/hud/GameView.h"
#include "session/InputSystem.h"
#include "session/SteeringWheel.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {

constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kBottomRight{1, 0};

// The pedals of every layout sit in the same spots, so a player who changes
// the control type finds them where they were.
constexpr Vec2 kThrottlePos{-105, 150};
constexpr Vec2 kThrottleSize{150, 240};
constexpr Vec2 kBrakePos{-275, 110};
constexpr Vec2 kPedalSize{150, 160};

void Pedals(Transform* group, const char* throttle, const char* brake) {
    MakeButton(group, throttle, "GAS", kBottomRight, kThrottlePos, kThrottleSize, kGo, 30);
    MakeButton(group, brake, "BRAKE", kBottomRight, kBrakePos, kPedalSize, kStop, 26);
}

SteeringWheel* Wheel(Transform* group) {
    Image* rim = Box(group, "SteeringWheel", kBottomLeft, {190, 190}, {290, 290},
                     Color(0.12f, 0.13f, 0.17f, 0.85f), true);
    // Spokes and a top mark make the turn visible.
    Box(rim->transform(), "Spoke", {0.5f, 0.5f}, {0, 0}, {270, 26}, kNeutral);
    Box(rim->transform(), "Hub", {0.5f, 0.5f}, {0, 0}, {80, 80}, kPanel);
    Box(rim->transform(), "TopMark", {0.5f, 1}, {0, -16}, {26, 32}, kAccent);
    auto* wheel = rim->gameObject()->AddComponent<SteeringWheel>();
    wheel->UI_Element = rim;
    return wheel;
}

}  // namespace

void RunScreensUi::WireInput(InputSystem* input) const {
    if (!input) return;
    input->gControll = tiltGroup;
    input->aControll = buttonsGroup;
    input->wControll = wheelGroup;
    input->steeringWheel = wheel;
}

GameInfoView* BuildGameInfo(Transform* canvas) {
    GameObject* holder = Stretch(canvas, "GameInfo");
    GameObject* panel = Stretch(holder->transform(), "InfoPanel");
    Transform* p = panel->transform();

    Image* scoreBox = Box(p, "ScoreBox", kTopLeft, {140, -52}, {240, 80}, kWindow);
    Label(scoreBox->transform(), "ScoreCaption", "SCORE", {0.5f, 1}, {0, -14}, {220, 24}, 18,
          TextAnchor::MiddleCenter, kDim);
    Label(scoreBox->transform(), GameInfoView::txtScore, "0", {0.5f, 0}, {0, 26}, {220, 46}, 38,
          TextAnchor::MiddleCenter, kText, true);
    Text* pass = Label(p, GameInfoView::txtPassScore, "+5", kTopLeft, {320, -52}, {110, 64}, 48,
                       TextAnchor::MiddleLeft, kAccent, true);
    pass->gameObject()->AddComponent<PassScorePop>()->label = pass;
    pass->gameObject()->SetActive(false);

    Image* speedBox = Box(p, "SpeedBox", kTop, {0, -58}, {230, 100}, kWindow);
    Label(speedBox->transform(), GameInfoView::txtCurrentSpeed, "0", {0.5f, 0.5f}, {-20, 8},
          {160, 70}, 58, TextAnchor::MiddleRight, kText, true);
    Label(speedBox->transform(), "SpeedUnit", "km/h", {1, 0}, {-34, 22}, {60, 24}, 18,
          TextAnchor::MiddleCenter, kDim);
    Image* gearBox = Box(p, "GearBox", kTop, {165, -58}, {80, 80}, kWindow);
    Label(gearBox->transform(), "GearCaption", "GEAR", {0.5f, 1}, {0, -13}, {76, 22}, 16,
          TextAnchor::MiddleCenter, kDim);
    Label(gearBox->transform(), GameInfoView::txtCurrentGear, "1", {0.5f, 0}, {0, 26}, {76, 44}, 36,
          TextAnchor::MiddleCenter, kAccent, true);

    // The clock of the timer mode, left of the speed; the background turns
    // green in a time bonus. (Under the speed is the rear-view mirror's place.)
    Image* clock = Box(p, GameInfoView::imgTime, kTop, {-225, -58}, {190, 64}, Color::clear());
    Image* clockBg = StretchBox(clock->transform(), GameInfoView::imgTimeBg, Color::white(), false);
    Image* clockFace = Box(clockBg->transform(), "ClockFace", {0.5f, 0.5f}, {0, 0}, {180, 54},
                           Color(0.1f, 0.11f, 0.15f, 0.85f));
    Label(clockFace->transform(), "TimeCaption", "TIME", {0, 0.5f}, {38, 0}, {64, 40}, 18,
          TextAnchor::MiddleCenter, kDim);
    Label(clockFace->transform(), GameInfoView::txtTime, "60", {1, 0.5f}, {-54, 0}, {100, 50}, 38,
          TextAnchor::MiddleCenter, kText, true);
    clock->gameObject()->SetActive(false);

    Image* streak = Box(p, GameInfoView::imgHighSpeed, kTopLeft, {140, -142}, {240, 64},
                        Color(0.95f, 0.45f, 0.1f, 0.9f));
    Label(streak->transform(), "HighSpeedCaption", "HIGH SPEED", {0, 0.5f}, {70, 0}, {130, 40}, 18,
          TextAnchor::MiddleCenter, kText, true);
    Label(streak->transform(), GameInfoView::txtHighSpeed, "0", {1, 0.5f}, {-55, 0}, {100, 50}, 32,
          TextAnchor::MiddleCenter, kText, true);
    streak->gameObject()->SetActive(false);

    // Nothing writes the running distance during a run; the label stays
    // with the panel, out of sight, for screens that want it.
    Label(p, GameInfoView::txtDis, "0", kTopLeft, {140, -212}, {240, 40}, 26,
          TextAnchor::MiddleCenter, kText)
        ->gameObject()
        ->SetActive(false);

    // The first run's one hint: how the score is made. It sits between the
    // steering (buttons or wheel) and the pedals, above both, in every layout.
    Image* hint =
        Box(p, "PassHint", {0.5f, 0}, {0, 250}, {570, 60}, Color(0.05f, 0.06f, 0.09f, 0.85f));
    Text* hintText =
        FillLabel(hint->transform(), "HintText", "PASS CARS AT 80+ KM/H TO SCORE", 26, kAccent);
    auto* hintFade = hint->gameObject()->AddComponent<TipFade>();
    hintFade->hold = 4;
    hintFade->fade = 0.6f;
    hintFade->graphics = {hint, hintText};
    hint->gameObject()->SetActive(false);
    panel->AddComponent<RunHint>()->panel = hint->gameObject();

    return AttachView<GameInfoView>(holder, [&](GameInfoView* v) { v->ViewObject = panel; });
}

GameView* BuildControls(Transform* canvas, RunScreensUi& ui) {
    GameObject* holder = Stretch(canvas, "GameControls");
    GameObject* panel = Stretch(holder->transform(), "ControlsPanel");
    Transform* p = panel->transform();

    // Tilt: the phone steers; a pedal under each thumb.
    ui.tiltGroup = Stretch(p, "ControlG");
    MakeButton(ui.tiltGroup->transform(), GameView::btnThrottleG, "GAS", kBottomRight, kThrottlePos,
               kThrottleSize, kGo, 30);
    MakeButton(ui.tiltGroup->transform(), GameView::btnBrakeG, "BRAKE", kBottomLeft, {105, 110},
               kPedalSize, kStop, 26);

    // Buttons: steering under the left thumb, pedals under the right.
    ui.buttonsGroup = Stretch(p, "ControlA");
    MakeButton(ui.buttonsGroup->transform(), GameView::btnSteerLeft, "<", kBottomLeft, {95, 100},
               {150, 150}, kNeutral, 60);
    MakeButton(ui.buttonsGroup->transform(), GameView::btnSteerRight, ">", kBottomLeft, {265, 100},
               {150, 150}, kNeutral, 60);
    Pedals(ui.buttonsGroup->transform(), GameView::btnThrottleA, GameView::btnBrakeA);

    // Wheel: the on-screen wheel under the left thumb.
    ui.wheelGroup = Stretch(p, "ControlW");
    ui.wheel = Wheel(ui.wheelGroup->transform());
    Pedals(ui.wheelGroup->transform(), GameView::btnThrottleW, GameView::btnBrakeW);

    // Shared by every layout.
    MakeButton(p, GameView::btnFull, "BOOST", kBottomRight, {-105, 345}, {150, 110}, kBoost, 28);
    Image* gauge =
        Box(p, "FullGauge", kBottomRight, {-105, 418}, {150, 18}, Color(0.05f, 0.05f, 0.08f, 0.8f));
    Image* fill = StretchBox(gauge->transform(), "imgFull", Color(0.35f, 0.8f, 1, 1), false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    MakeButton(p, GameView::btnHorn, "HORN", kBottomRight, {-275, 300}, {150, 80}, kNeutral, 24);
    MakeButton(p, GameView::btnCamera, "CAMERA", kTopRight, {-215, -52}, {130, 70}, kNeutral, 22);
    MakeButton(p, GameView::btnPause, "PAUSE", kTopRight, {-75, -52}, {120, 70}, kNeutral, 22);

    // The stored control type picks the layout when the run is set up; until
    // then the tilt layout shows.
    ui.buttonsGroup->SetActive(false);
    ui.wheelGroup->SetActive(false);

    ui.controls = AttachView<GameView>(holder, [&](GameView* v) { v->ViewObject = panel; });
    return ui.controls;
}

}  // namespace content::ui
