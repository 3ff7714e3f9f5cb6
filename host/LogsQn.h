#pragma once
#include <string>

/// The bridge's own activity log (ads, consent, privacy page), kept in
/// memory for the life of the process so it can be put on screen when
/// diagnosing a device.
class LogsQn {
public:
    /// Everything logged so far, one line each ending in "\r\n".
    static inline std::string logstr;

    /// Appends str and a line break.
    static void Log(const std::string& str) { logstr += str + "\r\n"; }
    /// Empties the log (tests of a fresh process).
    static void ResetForTests() { logstr.clear(); }
};
