#pragma once
#include <string>

#include "screens/framework/ViewPresenterMono.h"
#include "screens/popups/TipView.h"

/// Shows tips for the whole menu scene, reached through Instance.
class TipViewPresenter : public ViewPresenterMono<TipViewPresenter, TipView> {
public:
    /// Registers as Instance and becomes the tip the reward handler speaks through.
    void Awake() override;
    /// Hides the tip, writes the message and shows it again, so a new message
    /// restarts the tip's appearance even while one is up.
    void UpdateTipMessage(const std::string& message);
};
