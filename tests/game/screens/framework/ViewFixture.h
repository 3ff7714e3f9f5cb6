#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/support/GameTest.h"

/// Counts how often its object is shown and hidden.
struct ActivityProbe : engine::Component {
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

/// Builds screen trees the way the content does: named objects with their
/// widgets, some of them inactive.
class ViewTest : public GameTest {
protected:
    static engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                                    bool active = true) {
        engine::GameObject* go =
            engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->SetActive(active);
        return go;
    }
    /// A button with its own background image, as a UI editor makes one.
    static engine::Button* AddButton(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = Node(name, parent);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    static engine::Text* AddText(const std::string& name, engine::GameObject* parent) {
        return Node(name, parent)->AddComponent<engine::Text>();
    }
    static engine::Image* AddImage(const std::string& name, engine::GameObject* parent,
                                   bool active = true) {
        return Node(name, parent, active)->AddComponent<engine::Image>();
    }
    /// Clicks a button the way its click listeners see it.
    static void Click(engine::Button* b) { b->onClick.Invoke(); }
};
