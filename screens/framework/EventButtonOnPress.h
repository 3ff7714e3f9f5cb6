#pragma once
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

/// A press-and-hold button: once the pointer has been held on it for longer
/// than `interval` seconds of game time, onPress fires (every frame, or once
/// per hold with invokeOnce); lifting the pointer or leaving the button fires
/// onRelease. Game time stands still while the game is paused, and so does
/// the hold. The listeners are attached by the screen content.
class EventButtonOnPress : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerExitHandler {
public:
    /// Fire onPress only once per hold.
    bool invokeOnce = false;
    /// onPress has fired during the current hold.
    bool hadInvoke = false;
    /// Seconds the pointer must be held before onPress fires.
    float interval = 0.1f;
    bool isPointerDown = false;
    /// Game time at which the current hold began.
    float recordTime = 0;
    engine::UiEvent<> onPress;
    engine::UiEvent<> onRelease;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    void EndHold();
};
