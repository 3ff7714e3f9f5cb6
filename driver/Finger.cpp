#include "driver/Finger.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/RectTransform.h"

bool Finger::CentreOf(const std::string& name, engine::Vec2& centre) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go || !go->GetComponent<engine::RectTransform>()) return false;
    centre = engine::RectTransform::ScreenRectOf(go).center();
    return true;
}

bool Finger::Press(const std::vector<std::string>& names) {
    if (down_) return true;
    for (const auto& n : names) {
        if (!CentreOf(n, at_)) continue;
        engine::InputState::Current()->PushPointer(id_, engine::PointerPhase::Down, at_);
        down_ = true;
        return true;
    }
    return false;
}

void Finger::Lift() {
    if (!down_) return;
    engine::InputState::Current()->PushPointer(id_, engine::PointerPhase::Up, at_);
    down_ = false;
}
