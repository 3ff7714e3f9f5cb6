#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

/// How the tip leaves the screen: shown in full for a moment, then faded out
/// and switched off. Each showing starts it over, so a new message gets the
/// whole time. It runs on real time, so a tip raised while the game stands
/// still leaves all the same.
class TipFade : public engine::Component {
public:
    /// Seconds the tip stays fully shown.
    float hold = 2.0f;
    /// Seconds of the fade that follows.
    float fade = 0.5f;
    /// The pictures and texts that fade; their own alpha is the full one.
    std::vector<engine::Weak<engine::Graphic>> graphics;

    void OnEnable() override;
    void Update() override;

    /// Seconds since the tip was last shown.
    float age() const { return age_; }

private:
    void Apply();
    float age_ = 0;
    std::vector<float> fullAlpha_;
};
