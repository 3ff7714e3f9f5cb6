#pragma once

namespace engine {

struct PointerEventData;

/// Receives the start of a drag (the pressed pointer moved past the drag threshold).
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
