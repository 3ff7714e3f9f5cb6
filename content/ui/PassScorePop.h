#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

/// The little "+5" that pops up beside the score each time it changes: the
/// HUD switches it off and on again, and each time it rises a bit and fades.
class PassScorePop : public engine::Component {
public:
    /// Seconds from fully shown to gone.
    float duration = 0.8f;
    /// How far it rises while it fades, in reference units.
    float rise = 24;
    engine::Weak<engine::Text> label;

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float age_ = 0;
    float baseY_ = 0;
    bool placed_ = false;
};
