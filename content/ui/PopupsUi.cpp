// The pop-ups every scene can raise: the tip line and the quit question.
#include "content/ui/PopupsUi.h"

#include "content/ui/TipFade.h"
#include "content/ui/UiKit.h"
#include "screens/popups/PopularizeView.h"
#include "screens/popups/ShareView.h"
#include "screens/popups/TipView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f};
}  // namespace

TipView* BuildTip(Transform* canvas) {
    GameObject* holder = Stretch(canvas, "Tip");
    // A strip across the middle that fades away by itself; pointers pass
    // through it to the screen below.
    Image* panel = Box(holder->transform(), "TipPanel", kCentre, {0, 0}, {900, 90},
                       Color(0.05f, 0.06f, 0.09f, 0.88f));
    Text* message = Label(panel->transform(), "txtMessage", "", kCentre, {0, 0}, {860, 70}, 34,
                          TextAnchor::MiddleCenter, kAccent, true);
    // The fade sits on the panel, not the holder: switching the panel on restarts its clock, and
    // when the time is up it switches that same panel off while the view's holder stays active.
    auto* fade = panel->gameObject()->AddComponent<TipFade>();
    // Each graphic fades from its own alpha: halfway through, the strip has gone from 0.88 to 0.44
    // and the text from 1 to 0.5.
    fade->graphics = {panel, message};
    panel->gameObject()->SetActive(false);
    return AttachView<TipView>(holder, [&](TipView* v) { v->ViewObject = panel->gameObject(); });
}

ShareView* BuildShare(Transform* canvas) {
    GameObject* holder = Stretch(canvas, "Share");
    // The backdrop fills the holder and blocks pointers, so the screen below cannot be pressed
    // while the question is open.
    Image* panel = StretchBox(holder->transform(), "SharePanel", kBackdrop, true);
    Image* box = Box(panel->transform(), "Window", kCentre, {0, 0}, {640, 320}, kWindow, true);
    Transform* b = box->transform();
    Label(b, "txtTitle", "Leave the game?", {0.5f, 1}, {0, -70}, {600, 80}, 34,
          TextAnchor::MiddleCenter, kText, true);
    // These two hang from the bottom corners, the answers from the bottom centre. A centre 110 in
    // with a width of 180 leaves 20 units to the window's edge.
    MakeButton(b, "btnLeft", "RATE", {0, 0}, {110, 150}, {180, 64}, kNeutral, 24);
    MakeButton(b, "btnRight", "MORE", {1, 0}, {-110, 150}, {180, 64}, kNeutral, 24);
    MakeButton(b, "btnYes", "YES", {0.5f, 0}, {-120, 55}, {200, 72}, kStop, 28);
    MakeButton(b, "btnNo", "NO", {0.5f, 0}, {120, 55}, {200, 72}, kGo, 28);
    MakeButton(b, "btnClose", "X", {1, 1}, {-36, -36}, {56, 56}, kNeutral, 26);
    panel->gameObject()->SetActive(false);
    return AttachView<ShareView>(holder,
                                 [&](ShareView* v) { v->ViewObject = panel->gameObject(); });
}

PopularizeView* BuildPopularize(Transform* canvas) {
    // There is no backdrop here: the card blocks pointers only over its own 600 by 110 units, so
    // the page around it still gets them.
    GameObject* holder = Stretch(canvas, "Popularize");
    // A card at the foot of the mode page, between its two buttons.
    Image* panel =
        Box(holder->transform(), "PopularizePanel", {0.5f, 0}, {0, 70}, {600, 110}, kPanel, true);
    Transform* p = panel->transform();
    Image* icon = Box(p, "Icon", {0, 0.5f}, {60, 0}, {84, 84}, Color(0.95f, 0.45f, 0.1f, 1));
    FillLabel(icon->transform(), "Mark", "GO!", 26, kText, true);
    Label(p, "Heading", "NEW FROM US", {0, 1}, {275, -30}, {300, 30}, 18, TextAnchor::MiddleLeft,
          kDim);
    Label(p, "Name", "HIGHWAY HAULER", {0, 1}, {275, -66}, {300, 40}, 24, TextAnchor::MiddleLeft,
          kText, true);
    // Measured from the right edge, this button covers 435 to 565 of the card's 600 units: 10 past
    // the name label, which ends at 425, and 4 short of the close button, which starts at 569.
    MakeButton(p, PopularizeView::btnGame3, "GET IT", {1, 0.5f}, {-100, 0}, {130, 64}, kGo, 24);
    MakeButton(p, PopularizeView::btnClose, "X", {1, 1}, {-16, -16}, {30, 30}, kNeutral, 18);
    panel->gameObject()->SetActive(false);
    return AttachView<PopularizeView>(
        holder, [&](PopularizeView* v) { v->ViewObject = panel->gameObject(); });
}

}  // namespace content::ui
