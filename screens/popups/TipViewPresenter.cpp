#include "screens/popups/TipViewPresenter.h"

#include "host/GameImp.h"

void TipViewPresenter::Awake() {
    ViewPresenterMono::Awake();
    // Whichever tip presenter is live when the reward comes shows it.
    GameImp::SetTip([](const std::string& message) {
        if (TipViewPresenter* tip = Instance.get()) tip->UpdateTipMessage(message);
    });
}

void TipViewPresenter::UpdateTipMessage(const std::string& message) {
    HidePanel();
    if (TipView* view = ViewComponent.get()) view->UpdateTipMess(message);
    ShowPanel();
    if (TipView* view = ViewComponent.get()) view->PlaceClearOfControls();
}
