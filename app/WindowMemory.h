#pragma once

namespace platform {
struct DesktopConfig;
struct WindowPlace;
}  // namespace platform

namespace app {

/// The window's place (display, position, size, fullscreen) is kept in the
/// settings store under "INT_WINDOW_..." keys, written when the game closes
/// its window and read at the next start.

/// Puts the remembered place, if any, into config. The window fits it to the
/// displays that exist when it opens.
void RecallWindowPlace(platform::DesktopConfig& config);
/// Remembers the place and flushes the store.
void RememberWindowPlace(const platform::WindowPlace& place);

}  // namespace app
