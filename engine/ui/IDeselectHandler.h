#pragma once

namespace engine {

struct PointerEventData;

/// Receives the object ceasing to be the selected one.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData& eventData) = 0;
};

}  // namespace engine
