// The game-over screen: the wreck banner over the still-running scene, then
// the offer to continue for a video, then the results.
#include "content/ui/RunScreensUi.h"
#include "content/ui/UiKit.h"
#include "screens/over/OverView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

// Builds the parts in the order they are used: banners, offer, results. Only the wreck banner is
// left active inside the panel, so opening the panel shows it alone, and the other parts have to
// be switched on by the view.
OverView* BuildOverScreen(Transform* canvas) {
    GameObject* holder = Stretch(canvas, "Over");
    Image* panel = StretchBox(holder->transform(), "OverPanel", Color(0, 0, 0, 0.5f), true);
    Transform* p = panel->transform();

    // Shown with the screen after a crash; the time-out ending takes it away.
    Image* broken =
        Box(p, OverView::imgBroken, {0.5f, 1}, {0, -90}, {620, 110}, Color(0.75f, 0.1f, 0.08f, 1));
    Label(broken->transform(), "Wrecked", "WRECKED!", kCentre, {0, 0}, {600, 100}, 64,
          TextAnchor::MiddleCenter, kText, true);

    // The time-out ending's banner in the same place.
    Image* timeUp = Box(p, "TimeUp", {0.5f, 1}, {0, -90}, {620, 110}, Color(0.95f, 0.6f, 0.1f, 1));
    Label(timeUp->transform(), "Caption", "TIME UP", kCentre, {0, 0}, {600, 100}, 64,
          TextAnchor::MiddleCenter, kText, true);
    // Both banners fill the same 620 by 110 spot, so this one must start hidden or it would cover
    // the wreck banner.
    timeUp->gameObject()->SetActive(false);

    Image* crashed = Box(p, OverView::imgCrashed, kCentre, {0, -40}, {620, 330}, kWindow, true);
    Transform* c = crashed->transform();
    // The texts change when the run has no continue left (OverView::Show).
    Label(c, OverView::txtCrashTitle, OverView::ContinueTitle, {0.5f, 1}, {0, -50}, {580, 60}, 44,
          TextAnchor::MiddleCenter, kAccent, true);
    Label(c, OverView::txtCrashOffer, OverView::ContinueOffer, {0.5f, 1}, {0, -115}, {560, 50}, 24,
          TextAnchor::MiddleCenter, kDim);
    MakeButton(c, OverView::btnFree, "CONTINUE", {0.5f, 0}, {0, 135}, {380, 84}, kGo, 32);
    // The button is made with an empty caption and gets its text from the label below, whose name
    // comes from OverView, so that the view can reach and change it.
    Button* cancel =
        MakeButton(c, OverView::btnCancel, "", {0.5f, 0}, {0, 50}, {260, 60}, kNeutral);
    FillLabel(cancel->transform(), OverView::txtCancel, OverView::CancelCaption, 24);
    // Hidden at first, so the banner can be seen over the scene before the offer comes up.
    crashed->gameObject()->SetActive(false);

    // Lies over the same middle of the screen as the offer but is larger, 760 by 520 against 620
    // by 330, so the two are not meant to show together.
    Image* results = Box(p, OverView::imgOver, kCentre, {0, -60}, {760, 520}, kWindow, true);
    Transform* r = results->transform();
    Label(r, "Title", "RESULTS", {0.5f, 1}, {0, -42}, {700, 56}, 42, TextAnchor::MiddleCenter,
          kAccent, true);
    // Each row sits 43 below the one before, from -105 to -320; a row put in between moves all
    // those after it.
    Row(r, "Score", OverView::txtScore, "0", -105, 520, 28);
    Row(r, "Best", OverView::txtHightScore, "0", -148, 520, 28);
    Row(r, "Coins", OverView::txtCoins, "0", -191, 520, 28);
    Row(r, "Distance (km)", OverView::txtDistance, "0", -234, 520, 28);
    Row(r, "Near passes", OverView::txtMiss, "0", -277, 520, 28);
    Row(r, "High speed (s)", OverView::txtHighSpeed, "0", -320, 520, 28);
    MakeButton(r, OverView::btnRestart, "DRIVE AGAIN", {0.5f, 0}, {-140, 120}, {260, 80}, kGo, 28);
    MakeButton(r, OverView::btnMenu, "MENU", {0.5f, 0}, {140, 120}, {260, 80}, kNeutral, 28);
    // Names and captions are paired by index, so both lists must keep the same order and the
    // loop's count of five.
    const char* small[] = {OverView::btnRate, OverView::btnShare, OverView::btnRank,
                           OverView::btnLevel, OverView::btnTG};
    const char* captions[] = {"RATE", "SHARE", "SCORES", "AWARDS", "MORE GAMES"};
    // The centres run from -288 to 288 in steps of 144; with a width of 134 that leaves a gap of
    // 10 between neighbours.
    for (int i = 0; i < 5; ++i)
        MakeButton(r, small[i], captions[i], {0.5f, 0}, {-288.0f + 144.0f * i, 40}, {134, 50},
                   kPanel, 18);
    results->gameObject()->SetActive(false);

    panel->gameObject()->SetActive(false);
    // The view goes with the holder, which stays active while the panel is hidden. The time-out
    // banner is handed over as a pointer, since its name is a plain literal here and not one of
    // OverView's constants.
    return AttachView<OverView>(holder, [&](OverView* v) {
        v->ViewObject = panel->gameObject();
        v->timeUp = timeUp->gameObject();
    });
}

}  // namespace content::ui
