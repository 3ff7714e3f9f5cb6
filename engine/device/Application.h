#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/device/SystemLanguage.h"

namespace engine {

/// The running program as the game sees it: where it runs, its language,
/// quitting, and opening web pages in the user's browser.
class Application {
public:
    /// No host application is around the game (a development run, a run
    /// without a window, a test): the host bridge then runs its fallbacks.
    static bool isDesktop();

    /// The language of the user's locale: LC_ALL, then LC_MESSAGES, then LANG
    /// (the first that is set and not empty).
    static SystemLanguage systemLanguage();

    /// Asks the program to end after the current frame (through the quit
    /// handler that the runtime installs).
    static void Quit();
    static bool quitRequested();
    static void SetQuitHandler(std::function<void()> handler);

    /// Opens an http or https address in the user's browser through xdg-open,
    /// started directly (no shell), the address as its single argument.
    /// Anything else is refused and logged: other schemes, no host, spaces,
    /// control or non-ASCII characters (addresses must be percent-encoded),
    /// characters URLs never hold, and addresses over 4096 bytes. Also refused
    /// without a graphical session (neither DISPLAY nor WAYLAND_DISPLAY).
    /// True when the opener was started.
    static bool OpenURL(std::string_view url);
    /// The address check of OpenURL on its own.
    static bool IsOpenableUrl(std::string_view url);
    /// Replaces the start of the opener (tests record the address instead);
    /// it returns whether the page was opened. nullptr restores xdg-open.
    static void SetUrlLauncher(std::function<bool(const std::string&)> launcher);

    /// Clears the quit request, the quit handler and the URL launcher (tests).
    static void Reset();
};

}  // namespace engine
