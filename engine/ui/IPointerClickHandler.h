#pragma once

namespace engine {

struct PointerEventData;

/// Receives a click: a press and a release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
