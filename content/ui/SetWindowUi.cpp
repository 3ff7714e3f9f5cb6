// The menu scene's settings window.
#include "content/ui/RunScreensUi.h"
#include "content/ui/UiKit.h"
#include "screens/pause/SetView.h"

namespace content::ui {

using namespace engine;
using namespace palette;

SetView* BuildSetWindow(Transform* canvas) {
    // The window's root stays active so the view starts with the scene; its
    // panel opens when the menu or the garage asks for it.
    GameObject* root = Stretch(canvas, "SetWindow");
    Image* set = StretchBox(root->transform(), SetView::imgSet, kShade, true);
    Image* box = Box(set->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {620, 470}, kWindow, true);
    Transform* b = box->transform();
    Label(b, "Title", "SETTINGS", {0.5f, 1}, {0, -40}, {560, 50}, 34, TextAnchor::MiddleCenter,
          kAccent, true);
    Label(b, "SoundCaption", "Sound", {0.5f, 1}, {-140, -110}, {240, 50}, 28,
          TextAnchor::MiddleLeft, kDim);
    Button* sound =
        MakeButton(b, SetView::btnSound, "", {0.5f, 1}, {130, -110}, {220, 60}, kNeutral);
    FillLabel(sound->transform(), SetView::txtSound, "On", 26);
    Label(b, "MirrorsCaption", "Mirrors", {0.5f, 1}, {-140, -185}, {240, 50}, 28,
          TextAnchor::MiddleLeft, kDim);
    Button* mirrors =
        MakeButton(b, SetView::btnMirrors, "", {0.5f, 1}, {130, -185}, {220, 60}, kNeutral);
    FillLabel(mirrors->transform(), SetView::txtMirrors, "Off", 26);
    Label(b, "CameraCaption", "Camera", {0.5f, 1}, {-140, -260}, {240, 50}, 28,
          TextAnchor::MiddleLeft, kDim);
    Dropdown* camera =
        MakeDropdown(b, "dropCamera", CameraOptions(), {0.5f, 1}, {130, -260}, {220, 56});
    Label(b, "ControlCaption", "Controls", {0.5f, 1}, {-140, -335}, {240, 50}, 28,
          TextAnchor::MiddleLeft, kDim);
    Dropdown* control =
        MakeDropdown(b, "dropControl", ControlOptions(), {0.5f, 1}, {130, -335}, {220, 56});
    MakeButton(b, SetView::btnClose, "CLOSE", {0.5f, 0}, {0, 45}, {220, 64}, kGo, 26);
    set->gameObject()->SetActive(false);

    return AttachView<SetView>(root, [&](SetView* v) {
        v->dropCamera = camera;
        v->dropControl = control;
    });
}

}  // namespace content::ui
