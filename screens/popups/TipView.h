#pragma once
#include <string>

#include "screens/framework/ViewMono.h"

/// The one-line tip that other screens raise ("NOT Enough Coins", rewards).
/// How the tip leaves the screen again is the panel's own appearance.
class TipView : public ViewMono {
public:
    static constexpr const char* txtMessage = "txtMessage";

    /// Starts up, then adds the presenter.
    void Awake() override;
    /// Writes the message label.
    void UpdateTipMess(const std::string& message);
    /// Moves the shown strip off the middle of the screen to the nearest
    /// height where it covers none of the controls on screen (the menu's
    /// PLAY, the map cards); it stays in the middle where nothing is.
    void PlaceClearOfControls();
};
