#pragma once
#include <string>

#include "engine/ui/UiEvent.h"
#include "screens/framework/ViewMono.h"

/// The Controls page of the settings window: one row per driving action with
/// its keys and its controller button. Clicking a row waits for the next key;
/// "Reset" brings back the default keys. The page opens from the settings
/// window's "btnControls" button and sits above it.
class ControlsView : public ViewMono {
public:
    static constexpr const char* btnControls = "btnControls";
    static constexpr const char* imgControls = "imgControls";
    static constexpr const char* btnResetKeys = "btnResetKeys";
    static constexpr const char* btnCloseControls = "btnCloseControls";
    static constexpr const char* txtKeysHint = "txtKeysHint";
    /// Row i (KeyMap::Actions order): the button "btnKey<i>" with the keys
    /// "txtKey<i>", and the controller's button "txtPad<i>".
    static std::string KeyButton(int row) { return "btnKey" + std::to_string(row); }
    static std::string KeyText(int row) { return "txtKey" + std::to_string(row); }
    static std::string PadText(int row) { return "txtPad" + std::to_string(row); }

    enum class Click { Open, Close, Reset, Row };
    /// Raised for the page's buttons; the int is the row for Row, else 0.
    engine::UiEvent<Click, int> OnClick;

    /// Starts up, then adds the presenter.
    void Awake() override;
    bool HandButton(engine::GameObject* btn) override;
    /// Opens or closes the page (the opener button stays where it is).
    void ShowPage(bool shown);
    bool PageShown() const;
};
