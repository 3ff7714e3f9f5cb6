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

engine::GameObject* Finger::Widget(const std::string& name) {
    for (auto& [n, weak] : seen_)
        if (n == name) {
            engine::GameObject* go = weak.get();
            if (go && go->activeInHierarchy() && go->name == name) return go;
            go = engine::GameObject::Find(name);
            weak = go;
            return go;
        }
    engine::GameObject* go = engine::GameObject::Find(name);
    seen_.emplace_back(name, go);
    return go;
}

bool Finger::Press(const std::vector<std::string>& names) {
    if (down_) return true;
    // The widget that took the last press comes first: the others are the
    // same control in layouts not on screen, and looking for them costs a
    // search of the scene every press.
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::size_t i = (last_ + k) % names.size();
        engine::GameObject* go = Widget(names[i]);
        if (!go || !go->GetComponent<engine::RectTransform>()) continue;
        last_ = i;
        at_ = engine::RectTransform::ScreenRectOf(go).center();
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
