// The pause screen: a window over the frozen run with the run's figures, the
// way back, restart and quit behind a question each, and the settings.
#include "content/ui/RunScreensUi.h"
#include "content/ui/UiKit.h"
#include "screens/pause/PauseView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

/// A question panel over the window, closed at first.
Image* Question(Transform* parent, const char* name, const std::string& question, const char* yes,
                const char* no) {
    // The panel fills its parent and blocks pointers, so the buttons beneath it are out of reach
    // while the question is open.
    Image* panel = StretchBox(parent, name, kBackdrop, true);
    Image* box = Box(panel->transform(), "Box", kCentre, {0, 0}, {540, 260}, kPanel, true);
    Label(box->transform(), "Question", question, {0.5f, 1}, {0, -70}, {500, 80}, 32,
          TextAnchor::MiddleCenter, kText, true);
    // Object names come from the caller, so two questions on one screen keep their buttons apart.
    // Centres at -120 and 120 with a width of 200 leave a gap of 40.
    MakeButton(box->transform(), yes, "YES", {0.5f, 0}, {-120, 65}, {200, 80}, kStop, 28);
    MakeButton(box->transform(), no, "NO", {0.5f, 0}, {120, 65}, {200, 80}, kNeutral, 28);
    panel->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

PauseView* BuildPauseScreen(Transform* canvas) {
    // The holder stays active and carries the view; only the panel inside it is closed, so the
    // view is not switched off with what it shows.
    GameObject* holder = Stretch(canvas, "Pause");
    Image* panel = StretchBox(holder->transform(), "PausePanel", kShade, true);
    Transform* p = panel->transform();

    Image* window = Box(p, "Window", kCentre, {0, 0}, {760, 560}, kWindow, true);
    Transform* w = window->transform();
    Label(w, "Title", "PAUSED", {0.5f, 1}, {0, -45}, {700, 60}, 44, TextAnchor::MiddleCenter,
          kAccent, true);
    // Rows count down from the window's top edge, 45 units apart with labels 40 high, which leaves
    // 5 between them.
    Row(w, "Score", PauseView::txtScore, "0", -115, 520);
    Row(w, "Distance", PauseView::txtDistance, "0.0KM", -160, 520);
    Row(w, "Near passes", PauseView::txtMiss, "0", -205, 520);
    Row(w, "High speed", PauseView::txtHightSpeed, "0.0SEC", -250, 520);

    // Buttons are measured up from the bottom edge instead. In the two lower rows, columns at
    // -230, 0 and 230, each 210 wide, leave gaps of 20.
    MakeButton(w, PauseView::btnResume, "RESUME", {0.5f, 0}, {0, 200}, {360, 84}, kGo, 34);
    MakeButton(w, PauseView::btnShowRestart, "RESTART", {0.5f, 0}, {-230, 105}, {210, 70}, kNeutral,
               24);
    MakeButton(w, PauseView::btnShowSet, "SETTINGS", {0.5f, 0}, {0, 105}, {210, 70}, kNeutral, 24);
    MakeButton(w, PauseView::btnShowQuit, "QUIT", {0.5f, 0}, {230, 105}, {210, 70}, kStop, 24);
    MakeButton(w, PauseView::btnRank, "SCORES", {0.5f, 0}, {-230, 35}, {210, 50}, kPanel, 20);
    MakeButton(w, PauseView::btnLevel, "AWARDS", {0.5f, 0}, {0, 35}, {210, 50}, kPanel, 20);
    MakeButton(w, PauseView::btnTG, "MORE GAMES", {0.5f, 0}, {230, 35}, {210, 50}, kPanel, 20);

    // Questions and settings hang from the panel, not the window, so their backdrops cover all of
    // it; built after the window, they lie over it.
    Question(p, PauseView::imgRestart, "Restart this run?", PauseView::btnYesRestart,
             PauseView::btnNoRestart);
    Question(p, PauseView::imgQuit, "Quit to the garage?", PauseView::btnYesQuit,
             PauseView::btnNoQuit);

    // The settings, changed on the spot.
    SettingsBox set =
        BuildSettingsBox(p, PauseView::imgSet, kBackdrop, kPanel, PauseView::btnCloseSet, "DONE");

    panel->gameObject()->SetActive(false);
    // AttachView calls the lambda before it returns, so the locals it captures by reference are
    // still alive.
    return AttachView<PauseView>(holder, [&](PauseView* v) {
        v->ViewObject = panel->gameObject();
        v->dropCamera = set.camera;
        v->dropControl = set.control;
    });
}

}  // namespace content::ui
