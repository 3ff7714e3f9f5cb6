#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Shows the content object of the player's current level and hides the others.
class LevelLoader : public engine::Component {
public:
    /// One content object per level, level 1 first; authored with the scene.
    std::vector<engine::Weak<engine::GameObject>> Levels;

    /// Hides every level, then shows the current one; a level outside
    /// 1 to Levels.size() shows nothing.
    void Start() override;
};
