#pragma once
#include "engine/core/Object.h"
#include "screens/framework/ViewPresenterMono.h"
#include "screens/popups/ShareView.h"

/// Opens the store pages of the two promoted games of the quit / more-games pop-up.
class ShareViewPresenter : public ViewPresenterMono<ShareViewPresenter, ShareView> {
public:
    /// The view, taken when the panel is set up.
    engine::Weak<ShareView> shareView;

    void InitPanel() override;
    /// Shows the pop-up in its more-games form.
    void ShowPanelAndMore();
    /// Game1 and Game2 open a promoted game's store page and click; any
    /// other event is a wiring fault and is logged.
    void Execute(ViewEvent ve, const ViewPayload& o) override;
};
