/*
 * Turns clicks on the Controls page's buttons into OnClick events, once the base class has passed
 * on them, and shows or hides the page through its image. The presenter added in Awake does the
 * actual work.
 */
#include "screens/controls/ControlsView.h"

#include "screens/controls/ControlsViewPresenter.h"

void ControlsView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<ControlsViewPresenter>();
}

bool ControlsView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    const std::string rowPrefix = "btnKey";
    if (name == btnControls) {
        OnClick.Invoke(Click::Open, 0);
    } else if (name == btnCloseControls) {
        OnClick.Invoke(Click::Close, 0);
    } else if (name == btnResetKeys) {
        OnClick.Invoke(Click::Reset, 0);
    } else if (name.rfind(rowPrefix, 0) == 0 && name.size() > rowPrefix.size()) {
        // "btnKey12" leaves "12" and raises Row with 12; "btnKeyX" raises nothing, since std::stoi
        // would throw on it.
        const std::string digits = name.substr(rowPrefix.size());
        if (digits.find_first_not_of("0123456789") == std::string::npos)
            OnClick.Invoke(Click::Row, std::stoi(digits));
    }
    return true;
}

void ControlsView::ShowPage(bool shown) {
    SetImageState(imgControls, shown);
}

bool ControlsView::PageShown() const {
    engine::Image* page = GetImage(imgControls);
    return page && page->gameObject()->activeSelf();
}
