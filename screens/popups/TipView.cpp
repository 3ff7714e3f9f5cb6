/*
 * Writes the tip's message and finds its strip a free height by trying offsets from the middle,
 * nearest first.
 */
#include "screens/popups/TipView.h"

#include <vector>

#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "screens/popups/TipViewPresenter.h"

void TipView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<TipViewPresenter>();
}

void TipView::UpdateTipMess(const std::string& message) {
    SetText(txtMessage, message);
}

void TipView::PlaceClearOfControls() {
    engine::GameObject* panel = ViewObject.get();
    if (!panel) return;
    engine::RectTransform* rt = engine::RectTransform::Of(panel);
    // Back to the middle before measuring, or the rectangle would carry the offset of the last
    // tip.
    rt->SetAnchoredPosition({0, 0});
    const engine::Rect home = engine::RectTransform::ScreenRectOf(panel);
    if (home.height <= 0 || rt->sizeDelta().y <= 0) return;
    // A strip 120 pixels high with a size of 60 gives 2, so an offset of 5 moves it 10 pixels.
    const float pixels = home.height / rt->sizeDelta().y;  // per reference unit
    std::vector<engine::Rect> controls;
    for (engine::GameObject* go : engine::FocusNavigator::Candidates())
        controls.push_back(engine::RectTransform::ScreenRectOf(go));
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    auto clearAt = [&](float dy) {
        engine::Rect r = home;
        r.y += dy * pixels;
        if (r.y < 0 || r.yMax() > screenHeight) return false;
        // The comparisons are strict, so rectangles that only share an edge do not overlap.
        for (const engine::Rect& c : controls)
            if (r.x < c.xMax() && c.x < r.xMax() && r.y < c.yMax() && c.y < r.yMax()) return false;
        return true;
    };
    constexpr float kStep = 5, kReach = 360;
    for (float d = 0; d <= kReach; d += kStep)
        for (float dy : {d, -d})
            if (clearAt(dy)) {
                rt->SetAnchoredPosition({0, dy});
                return;
            }
}
