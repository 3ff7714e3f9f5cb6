#pragma once

namespace engine {

struct PointerEventData;

/// Receives each move of a pointer dragging from this object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
