/*
 * Holds a set of graphics at full alpha, fades them and switches its own object off; OnEnable
 * resets the clock, Update advances it, and both draw through Apply.
 */
#include "content/ui/TipFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void TipFade::OnEnable() {
    // The full alphas are kept between showings: reading them again after a fade would take 0 as
    // full and leave the tip invisible.
    if (fullAlpha_.size() != graphics.size()) {
        fullAlpha_.clear();
        for (auto& g : graphics)
            fullAlpha_.push_back(g.get() ? g.get()->color.a : 1.0f);
    }
    age_ = 0;
    Apply();
}

void TipFade::Update() {
    age_ += engine::Time::unscaledDeltaTime();
    Apply();
    if (age_ >= hold + fade) gameObject()->SetActive(false);
}

void TipFade::Apply() {
    // At an age of 2.25 the default times give t = 0.5. A zero fade becomes a cut at hold instead
    // of a division by zero.
    const float t =
        fade > 0 ? std::clamp((age_ - hold) / fade, 0.0f, 1.0f) : (age_ >= hold ? 1.0f : 0.0f);
    for (std::size_t i = 0; i < graphics.size() && i < fullAlpha_.size(); ++i)
        if (engine::Graphic* g = graphics[i].get()) g->color.a = fullAlpha_[i] * (1 - t);
}
