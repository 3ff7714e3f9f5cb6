/*
 * Builds the key settings page and the button that opens it, then attaches the ControlsView that
 * runs them. Opener and page are siblings under one holder, so the opener remains while the page
 * is hidden. The widgets take their names from ControlsView, and each row's number is its index in
 * KeyMap::Actions, so the names and that order must stay in step with the view.
 */
#include "content/ui/ControlsUi.h"

#include <string>

#include "content/ui/UiKit.h"
#include "foundation/KeyMap.h"
#include "screens/controls/ControlsView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

ControlsView* BuildControlsPage(Transform* settingsPanel) {
    GameObject* holder = Stretch(settingsPanel, "Controls");
    Transform* h = holder->transform();
    // Beside the settings window's closing button, on its bottom row (the
    // window is 620 x 545, centred; the button's centre sits 77 above its foot).
    MakeButton(h, ControlsView::btnControls, "KEYS", {0.5f, 0.5f}, {-130, -227.5f}, {220, 64},
               kNeutral, 26);

    Image* page = StretchBox(h, ControlsView::imgControls, kShade, true);
    // Opaque: the settings window underneath must not read through it.
    const Color opaque{kWindow.r, kWindow.g, kWindow.b, 1};
    Image* box =
        Box(page->transform(), "ControlsBox", {0.5f, 0.5f}, {0, 0}, {900, 640}, opaque, true);
    Transform* b = box->transform();
    Label(b, "Title", "CONTROLS", {0.5f, 1}, {0, -40}, {840, 50}, 34, TextAnchor::MiddleCenter,
          kAccent, true);
    // The headings use the same x and width as the cells below them, so a column has to be moved
    // in both places.
    Label(b, "ActionHeading", "Action", {0.5f, 1}, {-310, -92}, {220, 36}, 22,
          TextAnchor::MiddleLeft, kDim);
    Label(b, "KeyHeading", "Keyboard", {0.5f, 1}, {10, -92}, {340, 36}, 22,
          TextAnchor::MiddleCenter, kDim);
    Label(b, "PadHeading", "Controller", {0.5f, 1}, {330, -92}, {200, 36}, 22,
          TextAnchor::MiddleCenter, kDim);
    const auto& actions = KeyMap::Actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const int row = static_cast<int>(i);
        // Rows are 44 high on a pitch of 50, measured down from the top of the box: the third is
        // centred at -240. Seven rows end at 462, above the hint, which starts at 510; an eighth
        // would reach 512.
        const float y = -140 - 50.0f * static_cast<float>(i);
        Label(b, "Action" + std::to_string(row), actions[i].caption, {0.5f, 1}, {-310, y},
              {220, 44}, 24, TextAnchor::MiddleLeft, kText);
        // The button gets no caption of its own. The key text is a separate label with its own row
        // name, filled with the default keys at first.
        Button* key = MakeButton(b, ControlsView::KeyButton(row), "", {0.5f, 1}, {10, y}, {340, 44},
                                 kNeutral);
        FillLabel(key->transform(), ControlsView::KeyText(row),
                  KeyMap::KeysText(actions[i].defaults), 22);
        Label(b, ControlsView::PadText(row), actions[i].pad, {0.5f, 1}, {330, y}, {200, 44}, 22,
              TextAnchor::MiddleCenter, kDim);
    }
    // Empty at first, but its space between the rows and the bottom buttons is already taken.
    Label(b, ControlsView::txtKeysHint, "", {0.5f, 0}, {0, 110}, {840, 40}, 22,
          TextAnchor::MiddleCenter, kAccent);
    MakeButton(b, ControlsView::btnResetKeys, "RESET", {0.5f, 0}, {-130, 45}, {220, 64}, kStop, 26);
    MakeButton(b, ControlsView::btnCloseControls, "DONE", {0.5f, 0}, {130, 45}, {220, 64}, kGo, 26);
    page->gameObject()->SetActive(false);

    // Attached last, when every widget exists. The callback is empty because no members are set
    // here, unlike in BuildGarage.
    return AttachView<ControlsView>(holder, [](ControlsView*) {});
}

}  // namespace content::ui
