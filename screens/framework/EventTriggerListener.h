#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

/// Forwards the raw pointer and selection notifications of one object to
/// plain callbacks that get the object; the HUD's hold-to-drive buttons use
/// the down and up ones. Each field holds at most one callback; an empty one
/// makes its notification do nothing.
class EventTriggerListener : public engine::EventTrigger {
public:
    /// Takes the object the listener sits on.
    using VoidDelegate = std::function<void(engine::GameObject* go)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onSelect;
    VoidDelegate onUp;
    VoidDelegate onUpdateSelect;

    /// The listener on go, added when go has none.
    static EventTriggerListener* Get(engine::GameObject* go);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnSelect(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnUpdateSelected(engine::PointerEventData& eventData) override;

private:
    void Fire(const VoidDelegate& callback);
};
