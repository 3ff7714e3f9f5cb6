/*
 * Connects each handler call on the component to the entries listed for that kind of event. The
 * overrides only name their EventTriggerType and hand the event data on to Run, which picks the
 * matching entries out of triggers and invokes their callbacks in list order.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

// Makes a new entry even when the type is already listed: two calls for PointerClick leave two
// entries, run in the order they were added.
void EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(e));
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& eventData) {
    if (triggers.empty()) return;  // most triggers: a listener's own callbacks only
    // Copy the matching callbacks first: a callback may add entries or destroy this object.
    std::vector<UiEvent<PointerEventData&>> due;
    for (auto& e : triggers)
        if (e.eventID == type) due.push_back(e.callback);
    // Reads only the local copies, no member. An entry added by a callback therefore first runs at
    // the next notification of its type, and one removed meanwhile still runs this time.
    for (auto& cb : due)
        cb.Invoke(eventData);
}

void EventTrigger::OnPointerEnter(PointerEventData& d) {
    Run(EventTriggerType::PointerEnter, d);
}
void EventTrigger::OnPointerExit(PointerEventData& d) {
    Run(EventTriggerType::PointerExit, d);
}
void EventTrigger::OnPointerDown(PointerEventData& d) {
    Run(EventTriggerType::PointerDown, d);
}
void EventTrigger::OnPointerUp(PointerEventData& d) {
    Run(EventTriggerType::PointerUp, d);
}
void EventTrigger::OnPointerClick(PointerEventData& d) {
    Run(EventTriggerType::PointerClick, d);
}
void EventTrigger::OnBeginDrag(PointerEventData& d) {
    Run(EventTriggerType::BeginDrag, d);
}
void EventTrigger::OnDrag(PointerEventData& d) {
    Run(EventTriggerType::Drag, d);
}
void EventTrigger::OnEndDrag(PointerEventData& d) {
    Run(EventTriggerType::EndDrag, d);
}
void EventTrigger::OnSelect(PointerEventData& d) {
    Run(EventTriggerType::Select, d);
}
void EventTrigger::OnDeselect(PointerEventData& d) {
    Run(EventTriggerType::Deselect, d);
}
void EventTrigger::OnUpdateSelected(PointerEventData& d) {
    Run(EventTriggerType::UpdateSelected, d);
}

}  // namespace engine
