#pragma once

namespace engine {

/// The notifications an EventTrigger can forward.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    Deselect,
    UpdateSelected,
};

}  // namespace engine
