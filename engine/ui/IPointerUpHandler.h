#pragma once

namespace engine {

struct PointerEventData;

/// Receives the release of a pointer whose press this object received, wherever it is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
