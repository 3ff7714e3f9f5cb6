#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Button targets of the menu: load a scene, quit.
class MainMenu : public engine::Component {
public:
    /// Shown while a scene loads; authored with the scene.
    engine::Weak<engine::GameObject> Loading;

    /// Shows Loading, then loads the scene at the end of the frame.
    void LoadLevel(const std::string& name);
    /// Quits the application.
    void Exit();
};
