#include "screens/popups/TipViewPresenter.h"

void TipViewPresenter::UpdateTipMessage(const std::string& message) {
    HidePanel();
    if (TipView* view = ViewComponent.get()) view->UpdateTipMess(message);
    ShowPanel();
}
