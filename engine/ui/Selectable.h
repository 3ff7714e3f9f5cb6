#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"

namespace engine {

/// Base of the widgets a player operates (buttons, drop-downs): the
/// interactable flag, selection on press, and the tint of the target graphic
/// by state (normal, highlighted, pressed, selected, disabled).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    };

    /// The graphic that shows the state; the Graphic on the same object when left empty.
    Weak<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    /// A non-interactable widget still catches pointers but does not react; it is greyed out.
    void SetInteractable(bool on);
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return isPointerDown_ && isPointerInside_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

protected:
    /// Re-tints the target graphic for the current state.
    void ApplyState();

private:
    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
