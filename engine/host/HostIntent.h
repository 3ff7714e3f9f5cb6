#pragma once
#include <string>

namespace engine {

/// What the game asks the host's system to start: a page to view or a text to
/// share, in the host's own vocabulary (action names, addresses, packages).
struct HostIntent {
    static constexpr const char* ACTION_VIEW = "android.intent.action.VIEW";
    static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
    static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";

    std::string action;
    /// The address to view.
    std::string data;
    /// The app that must handle it; empty lets the system choose.
    std::string package;
    /// The type of what is shared ("text/plain").
    std::string type;
    std::string subject;
    std::string text;
    /// Start it in a task of its own.
    bool newTask = false;
    /// When not empty, the system's app chooser with this title comes first.
    std::string chooserTitle;
};

}  // namespace engine
