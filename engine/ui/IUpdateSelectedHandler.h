#pragma once

namespace engine {

struct PointerEventData;

/// Receives a notification every frame while the object is selected.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(PointerEventData& eventData) = 0;
};

}  // namespace engine
