#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTriggerType.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Receives every pointer and selection notification of its object and runs
/// the callbacks of the matching entries. Subclasses may override the
/// handlers instead (calling the base keeps the entries working). Because it
/// handles everything, an object with an EventTrigger is the target of every
/// notification that reaches it: presses, clicks and drags stop here.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<PointerEventData&> callback;
    };
    /// Entries run in list order; several may share an event type.
    std::vector<Entry> triggers;

    /// Appends an entry for type with one callback.
    void AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;
    void OnUpdateSelected(PointerEventData& eventData) override;

private:
    void Run(EventTriggerType type, PointerEventData& eventData);
};

}  // namespace engine
