#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

/// The bridge's own activity log (ads, consent, privacy page), kept in memory
/// so it can be put on screen when diagnosing a machine. A LogsQn component
/// draws it over the whole screen while shown; F3 shows and hides it.
class LogsQn : public engine::Component {
public:
    /// What has been logged, one line each ending in "\r\n"; the oldest lines
    /// go once it passes MaxBytes, so a long session cannot eat memory.
    static inline std::string logstr;
    static constexpr std::size_t MaxBytes = 64 * 1024;
    /// Where the log is drawn: the whole screen as it was when first drawn.
    static inline engine::Rect rect;
    static inline bool rectSet = false;

    /// Appends str and a line break.
    static void Log(const std::string& str);
    /// The newest lines of the log that fit a box of width x height at
    /// fontSize (long lines wrap), oldest first and without the "\r".
    static std::string VisibleText(float width, float height, int fontSize);

    /// Whether this component draws the log now.
    bool shown = false;

    void Update() override;
    void OnGUI() override;

    /// Empties the log (tests of a fresh process).
    static void ResetForTests() {
        logstr.clear();
        rectSet = false;
    }
};
