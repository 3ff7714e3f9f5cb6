/*
 * Decides whether a quit request is held back by the quit question.
 */
#include "screens/popups/QuitQuestion.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/SceneName.h"
#include "screens/popups/ShareView.h"
#include "screens/popups/ShareViewPresenter.h"

bool AskBeforeQuit() {
    if (engine::SceneManager::GetActiveScene().name() != SceneName::Garage) return false;
    ShareViewPresenter* share = ShareViewPresenter::Instance.get();
    ShareView* view = share ? share->ViewComponent.get() : nullptr;
    engine::GameObject* panel = view ? view->Panel() : nullptr;
    // A missing presenter, view or panel must not block quitting, and a panel already showing
    // marks this as the second request.
    if (!panel || panel->activeInHierarchy()) return false;
    view->ShowPanel();
    return true;
}
