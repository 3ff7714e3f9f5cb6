#include "screens/popups/TipView.h"

#include "screens/popups/TipViewPresenter.h"

void TipView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<TipViewPresenter>();
}

void TipView::UpdateTipMess(const std::string& message) {
    SetText(txtMessage, message);
}
