#pragma once

namespace engine {

struct PointerEventData;

/// Receives a pointer leaving the object (a lifted finger leaves too).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
