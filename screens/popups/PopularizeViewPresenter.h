#pragma once
#include "screens/framework/ViewPresenterMono.h"
#include "screens/popups/PopularizeView.h"

/// Opens the third promoted game's store page.
class PopularizeViewPresenter : public ViewPresenterMono<PopularizeViewPresenter, PopularizeView> {
public:
    /// Game3 opens the store page; other events do nothing.
    void Execute(ViewEvent ve, const ViewPayload& o) override;
};
