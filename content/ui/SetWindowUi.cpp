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
    SettingsBox set = BuildSettingsBox(root->transform(), SetView::imgSet, kBackdrop, kWindow,
                                       SetView::btnClose, "CLOSE");

    return AttachView<SetView>(root, [&](SetView* v) {
        v->dropCamera = set.camera;
        v->dropControl = set.control;
    });
}

}  // namespace content::ui
