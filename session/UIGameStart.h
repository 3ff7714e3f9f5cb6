#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/coroutine/Coroutine.h"

/// The start countdown: three count images one second of game time apart,
/// then traffic starts and the countdown hides itself. A pause holds it.
class UIGameStart : public engine::Component {
public:
    /// Seconds each count image stays up.
    static constexpr float Step = 1;

    /// The three count images, in order (authored).
    engine::Weak<engine::GameObject> g1, g2, g3;

    void Start() override;

private:
    engine::Coroutine CountDown();
    void ShowOnly(const engine::Weak<engine::GameObject>& shown);
};
