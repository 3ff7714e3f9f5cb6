/*
 * Checks a dot-separated id in one pass, with segmentStart telling whether the next character must
 * open a name.
 */
#include "engine/device/PackageId.h"

#include <cstddef>

namespace engine {

namespace {
constexpr std::size_t kMaxPackageId = 255;
// Plain ranges keep the answer independent of the C locale.
bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageId) return false;
    bool segmentStart = true;
    for (char c : id) {
        if (c == '.') {
            if (segmentStart) return false;  // empty name: leading or doubled dot
            segmentStart = true;
            continue;
        }
        // Digits and underscores may only follow a letter: "a.b2" passes, "a.2b" does not.
        if (segmentStart ? !Letter(c) : !(Letter(c) || Digit(c) || c == '_')) return false;
        segmentStart = false;
    }
    return !segmentStart;  // no trailing dot
}

}  // namespace engine
