/*
 * Builds the advertising question as a hidden panel on a canvas of its own and connects its four
 * buttons to one ConsentUI component. The component sits on the canvas object rather than on the
 * panel, so hiding the panel does not deactivate the component's own object. It must be added
 * before the buttons, because their listeners hold a weak reference to it.
 */
#include "content/ui/ConsentUi.h"

#include "content/ui/UiKit.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "host/ConsentUI.h"

namespace content::ui {

using namespace engine;

namespace {
// Above every screen of the game, below the host's own screens.
constexpr int kConsentOrder = 900;

Button* Choice(Transform* parent, const char* name, const char* caption, float x, Color color,
               void (ConsentUI::*op)(), ConsentUI* consent) {
    // The three choices are 300 wide and stand 330 apart, which leaves gaps of 30 between them.
    Button* b = MakeButton(parent, name, caption, {0.5f, 0.5f}, {x, -150}, {300, 70}, color, 22);
    Weak<ConsentUI> target(consent);
    // Captures the weak reference and the method pointer by value, since both must outlive this
    // call. One helper can thus serve all three answers, and a click after the component is gone
    // does nothing.
    b->onClick.AddListener([target, op] {
        if (ConsentUI* c = target.get()) (c->*op)();
    });
    return b;
}
}  // namespace

void BuildConsentPanel(GameObject* parent) {
    GameObject* holder = GameObject::Create("ConsentCanvas", parent->transform());
    holder->AddComponent<Canvas>()->sortingOrder = kConsentOrder;
    Image* panel = StretchBox(holder->transform(), "ConsentPanel", palette::kBackdrop, true);
    Transform* p = panel->transform();
    // Opaque: nothing of the screen below may read as part of the question.
    Color window = palette::kWindow;
    // Changes only the local copy; the palette's window colour stays as it is for other panels.
    window.a = 1;
    Box(p, "ConsentWindow", {0.5f, 0.5f}, {0, 0}, {1040, 480}, window, true);
    Label(p, "txtConsentTitle", "Your ads, your choice", {0.5f, 0.5f}, {0, 180}, {960, 60}, 34,
          TextAnchor::MiddleCenter, palette::kAccent, true);
    Label(p, "txtConsentText",
          "carrun is free because of its adverts. Personalised ads are picked with what the ad "
          "service knows about you; non-personalised ads are picked from the game alone. You "
          "see as many either way. The privacy page says how your data is handled.",
          {0.5f, 0.5f}, {0, 40}, {940, 190}, 24, TextAnchor::MiddleCenter, palette::kText);

    ConsentUI* consent = holder->AddComponent<ConsentUI>();
    Choice(p, "btnConsentYes", "Personalised ads", -330, palette::kGo, &ConsentUI::ConsentYes,
           consent);
    Choice(p, "btnConsentNo", "Non-personalised ads", 0, palette::kNeutral, &ConsentUI::ConsentNo,
           consent);
    Choice(p, "btnConsentAbout", "Privacy page", 330, palette::kNeutral, &ConsentUI::ConsentAbout,
           consent);
    // Centred at (490, 210) and 56 wide, the button reaches 518 and 238, just inside the window's
    // top right corner at 520 and 240.
    Button* close = MakeButton(p, "btnConsentClose", "X", {0.5f, 0.5f}, {490, 210}, {56, 56},
                               palette::kStop, 26);
    Weak<ConsentUI> target(consent);
    close->onClick.AddListener([target] {
        if (ConsentUI* c = target.get()) c->ConsentClose();
    });
    // The component gets both objects here; the panel is then closed, so the question stays hidden
    // until something activates it.
    consent->consentObj = panel->gameObject();
    consent->closeObj = close->gameObject();
    panel->gameObject()->SetActive(false);
}

}  // namespace content::ui
