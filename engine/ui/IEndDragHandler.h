#pragma once

namespace engine {

struct PointerEventData;

/// Receives the release that ends a drag begun on this object.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
