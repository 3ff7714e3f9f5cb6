/*
 * Passes each pointer or selection event first to the EventTrigger base and then, through Fire, to
 * the matching callback, with this object as the argument. Callers that use Get on the same object
 * share one listener and its callback fields, so a later assignment replaces an earlier one.
 */
#include "screens/framework/EventTriggerListener.h"

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    // A null go gives null back, so the result needs a check before a callback is assigned.
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Fire(const VoidDelegate& callback) {
    // A copy: the callback may replace its own field or destroy this object.
    if (VoidDelegate fn = callback) fn(gameObject());
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData& d) {
    EventTrigger::OnPointerClick(d);
    Fire(onClick);
}
void EventTriggerListener::OnPointerDown(engine::PointerEventData& d) {
    EventTrigger::OnPointerDown(d);
    Fire(onDown);
}
void EventTriggerListener::OnPointerEnter(engine::PointerEventData& d) {
    EventTrigger::OnPointerEnter(d);
    Fire(onEnter);
}
void EventTriggerListener::OnPointerExit(engine::PointerEventData& d) {
    EventTrigger::OnPointerExit(d);
    Fire(onExit);
}
void EventTriggerListener::OnSelect(engine::PointerEventData& d) {
    EventTrigger::OnSelect(d);
    Fire(onSelect);
}
void EventTriggerListener::OnPointerUp(engine::PointerEventData& d) {
    EventTrigger::OnPointerUp(d);
    Fire(onUp);
}
void EventTriggerListener::OnUpdateSelected(engine::PointerEventData& d) {
    EventTrigger::OnUpdateSelected(d);
    Fire(onUpdateSelect);
}
