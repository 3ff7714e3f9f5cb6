#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "screens/framework/ViewMono.h"

/// The settings window of the menu scene: sound, mirrors, camera position
/// and control type, stored for the next run.
class SetView : public ViewMono {
public:
    static constexpr const char* btnSound = "btnSound";
    static constexpr const char* btnMirrors = "btnMirrors";
    static constexpr const char* btnClose = "btnClose";
    static constexpr const char* txtSound = "txtSound";
    static constexpr const char* txtMirrors = "txtMirrors";
    static constexpr const char* imgSet = "imgSet";
    /// The switch labels written when a switch is toggled here.
    static constexpr const char* off = "off";
    static constexpr const char* on = "on";

    /// The starting camera position (the four anchors of a run, in order).
    engine::Weak<engine::Dropdown> dropCamera;
    /// The control type (tilt, buttons, wheel).
    engine::Weak<engine::Dropdown> dropControl;

    /// Starts up, binds the drop-downs (dropping any listener the content
    /// gave them), then adds the presenter.
    void Awake() override;
    /// "btnClose" closes the window itself.
    bool HandButton(engine::GameObject* btn) override;
    /// Opens the window with its panel.
    void ShowSetWindow();
    void UpdateSound(const std::string& text);
    void UpdateMirrors(const std::string& text);
};
