/*
 * Turns pointer and selection notifications into one tint on a target graphic. Handlers record
 * what happened in flags, then call ApplyState, which derives a single state from those flags and
 * picks the matching colour. No state is stored, so a flag must change before ApplyState runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        // Dropped here so that turning the widget back on does not show an old press;
        // isPointerInside_ stays, so it can come back highlighted.
        isPointerDown_ = false;
        // A greyed-out widget gives up the selection it held.
        if (EventSystem* es = EventSystem::Current())
            if (es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    }
    ApplyState();
}

// The order of the tests is the priority: a selected widget under the pointer reads Selected, not
// Highlighted. A press dragged off the widget stops reading Pressed, and reads so again if the
// pointer returns before release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!interactable_) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    // A graphic added after the widget woke up is picked up here.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            g->SetTint(colors.normalColor);
            break;
        case SelectionState::Highlighted:
            g->SetTint(colors.highlightedColor);
            break;
        case SelectionState::Pressed:
            g->SetTint(colors.pressedColor);
            break;
        case SelectionState::Selected:
            g->SetTint(colors.selectedColor);
            break;
        case SelectionState::Disabled:
            g->SetTint(colors.disabledColor);
            break;
    }
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    isPointerDown_ = false;
    isPointerInside_ = false;
    hasSelection_ = false;
    // With the flags cleared only Normal or Disabled can remain, so interactable_ alone picks the
    // colour.
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->SetTint(interactable_ ? colors.normalColor : colors.disabledColor);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (interactable_)
        if (EventSystem* es = EventSystem::Current())
            es->SetSelectedGameObject(gameObject(), &eventData);
    // Recorded even when not interactable; the state still reads Disabled because interactable_ is
    // tested first.
    isPointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyState();
}

void Selectable::OnSelect(PointerEventData&) {
    hasSelection_ = true;
    ApplyState();
}

void Selectable::OnDeselect(PointerEventData&) {
    hasSelection_ = false;
    ApplyState();
}

}  // namespace engine
