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
    engine::Vec2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({p.x, baseY_ + rise * t});
}
