/*
 * Corrects a wanted window place in the order display, size, position, as each step builds on the
 * one before.
 */
#include "platform/desktop/WindowPlace.h"

#include <algorithm>

namespace platform {

WindowPlace FitToDisplays(WindowPlace p, const std::vector<DisplayArea>& displays) {
    if (displays.empty()) return p;
    if (p.display < 0 || p.display >= static_cast<int>(displays.size())) {
        p.display = 0;
        p.positioned = false;
    }
    const DisplayArea& d = displays[static_cast<std::size_t>(p.display)];
    p.width = std::max(kMinWindowWidth, std::min(p.width, d.width));
    p.height = std::max(kMinWindowHeight, std::min(p.height, d.height));
    if (p.positioned) {
        // The inner max keeps the range valid: a window 480 wide on a display 400 wide stays at
        // d.x.
        p.x = std::clamp(p.x, d.x, std::max(d.x, d.x + d.width - p.width));
        p.y = std::clamp(p.y, d.y, std::max(d.y, d.y + d.height - p.height));
    }
    return p;
}

}  // namespace platform
