/*
 * Forwards a click to its drop-down, or ignores it once that is gone.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace engine {

void DropdownItem::OnPointerClick(PointerEventData&) {
    Dropdown* d = dropdown.get();
    if (!d) return;
    if (index < 0)
        d->Hide();
    else
        d->Pick(index);
}

}  // namespace engine
