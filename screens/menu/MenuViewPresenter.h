#pragma once
#include "screens/framework/ViewPresenterMono.h"
#include "screens/menu/MenuView.h"

/// The main menu's logic: opens the menu or, after a run, the garage, and
/// hands the menu's buttons on to the garage, the settings and the host.
class MenuViewPresenter : public ViewPresenterMono<MenuViewPresenter, MenuView> {
public:
    /// Subscribes, marks the home screen and opens the menu or the garage.
    void InitPanel() override;
    void Execute(ViewEvent ve, const ViewPayload& o) override;
    /// The menu itself while the session's menuBack is set, otherwise the
    /// garage (the menu keeps its visibility); the host hears of the menu
    /// either way.
    void ShowPanel() override;
};
