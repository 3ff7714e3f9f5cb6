/*
 * Passes a click on to onClick while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !interactable()) return;
    onClick.Invoke();
}

}  // namespace engine
