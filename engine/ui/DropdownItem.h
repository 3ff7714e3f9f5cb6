#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

class Dropdown;

/// One clickable entry of an open drop-down list (or, with index -1, the
/// blocker that closes the list when the player clicks beside it).
class DropdownItem : public Component, public IPointerClickHandler {
public:
    Weak<Dropdown> dropdown;
    int index = -1;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
