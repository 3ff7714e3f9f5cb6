#pragma once
#include "engine/core/Object.h"
#include "screens/framework/ViewPresenterMono.h"
#include "screens/pause/SetView.h"

/// Changes the four settings outside a run. They are only stored: the next
/// run applies them (nothing here touches a car, camera or mirror).
class SetViewPresenter : public ViewPresenterMono<SetViewPresenter, SetView> {
public:
    /// The view this presenter drives.
    engine::Weak<SetView> setView;

    void InitPanel() override;
    /// Opens the window showing the stored settings (the menu's and the
    /// garage's settings button).
    void ShowSeting();
    void Execute(ViewEvent ve, const ViewPayload& o) override;
    /// Does nothing: the sound button raises Sound, handled by Execute.
    void BtnSound() {}
};
