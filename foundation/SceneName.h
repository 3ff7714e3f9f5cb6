#pragma once

/// Names of the game's scenes, as the content registers them.
struct SceneName {
    /// The menu scene: main menu, garage, map and mode choice, at build index 0.
    static constexpr const char* Garage = "Garage";
};
