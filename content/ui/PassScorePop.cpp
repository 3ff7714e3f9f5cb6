#include "content/ui/PassScorePop.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

void PassScorePop::OnEnable() {
    auto* rect = engine::RectTransform::Of(gameObject());
    if (!placed_) {
        baseY_ = rect->anchoredPosition().y;
        placed_ = true;
    }
    age_ = 0;
    Apply();
}

void PassScorePop::Update() {
    age_ += engine::Time::deltaTime();
    Apply();
}

void PassScorePop::Apply() {
    const float t = duration > 0 ? std::min(age_ / duration, 1.0f) : 1.0f;
    if (engine::Text* text = label.get()) text->color.a = 1 - t;
    auto* rect = engine::RectTransform::Of(gameObject());
    const engine::Vec2 p = rect->anchoredPosition();
    const engine::Vec2 to{p.x, baseY_ + rise * t};
    // Risen all the way, the pop stays where it is until it shows again:
    // laying it out again at every frame would put it on the same spot.
    if (t >= 1 && to == p) return;
    rect->SetAnchoredPosition(to);
}
