#pragma once

namespace engine {

struct PointerEventData;

/// Receives a pointer going down on the object or one of its children.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
