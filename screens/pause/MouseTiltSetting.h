#pragma once
#include <string>

#include "screens/framework/ViewMono.h"

/// The desktop's own setting beside the phone's four: whether the mouse's
/// position across the window tilts the phone for the tilt control type. Off
/// until the player turns it on (a mouse that tilts steers the car wherever
/// the player last clicked), kept in the settings store, and handed to the
/// engine's input when a scene's settings screen starts and whenever it changes.
class MouseTiltSetting {
public:
    static constexpr const char* STR_MOUSETILT = "STR_MOUSETILT";
    /// The switch and its label on the settings windows.
    static constexpr const char* btnMouseTilt = "btnMouseTilt";
    static constexpr const char* txtMouseTilt = "txtMouseTilt";

    /// The stored choice (false when none was made).
    static bool Get();
    /// Stores the opposite choice at once and applies it.
    static void Toggle();
    /// Hands the stored choice to the engine's input.
    static void Apply();
    /// Writes "On" or "Off" on view's label, when the view has one.
    static void ShowOn(ViewMono& view);
    /// A click on view's button `name`: the switch toggles the choice and
    /// shows it (true); any other button is left to the view (false).
    static bool HandButton(ViewMono& view, const std::string& name);
};
