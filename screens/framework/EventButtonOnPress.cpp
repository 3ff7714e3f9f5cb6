#include "screens/framework/EventButtonOnPress.h"

#include "engine/time/Time.h"

void EventButtonOnPress::Update() {
    if ((invokeOnce && hadInvoke) || !isPointerDown) return;
    if (static_cast<float>(engine::Time::time()) - recordTime > interval) {
        onPress.Invoke();
        hadInvoke = true;
    }
}

void EventButtonOnPress::OnPointerDown(engine::PointerEventData& eventData) {
    isPointerDown = true;
    recordTime = static_cast<float>(engine::Time::time());
}

void EventButtonOnPress::OnPointerUp(engine::PointerEventData& eventData) {
    EndHold();
}

// Leaving the button ends the hold as lifting does; a pointer that leaves and
// is then lifted ends it twice, and onRelease fires each time.
void EventButtonOnPress::OnPointerExit(engine::PointerEventData& eventData) {
    EndHold();
}

void EventButtonOnPress::EndHold() {
    hadInvoke = false;
    isPointerDown = false;
    onRelease.Invoke();
}
