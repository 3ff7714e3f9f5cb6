#pragma once

namespace engine {

struct PointerEventData;

/// Receives the object becoming the selected one.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(PointerEventData& eventData) = 0;
};

}  // namespace engine
