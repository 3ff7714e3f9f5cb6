#pragma once

namespace app {

/// SIGTERM and SIGINT end the game the way quitting does: the main loop sees
/// the request at the next frame, whatever screen is up, and the program
/// saves and exits with code 0.
class QuitSignals {
public:
    /// Installs the handlers; before the window opens, so that it keeps them.
    static void Install();
    static bool Received();
    /// Forgets a received signal (tests).
    static void Reset();
};

}  // namespace app
