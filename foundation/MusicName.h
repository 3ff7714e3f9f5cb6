#pragma once

/// Names of the game's sounds. The sound manager loads each under its sound
/// folder, except `CC`, which is a full resource path.
struct MusicName {
    /// Background music of the menu scene.
    static constexpr const char* BGMName = "music_muscle";
    /// Button click of the screens.
    static constexpr const char* click = "click";
    /// The player's horn (HUD horn button).
    static constexpr const char* Car_Horn2 = "Car_Horn2";
    /// Scraping along a wall or a traffic car.
    static constexpr const char* ZQ = "ZQ";
    /// A traffic car's horn when the player hits it (one of two, picked at random).
    static constexpr const char* medium_horn_0 = "medium_horn_0";
    static constexpr const char* medium_horn_1 = "medium_horn_1";
    /// The crash that ends a run.
    static constexpr const char* Collsion = "Collsion";
    /// Boost (nitro) loop.
    static constexpr const char* dq = "dq";
    /// Near-pass chime; loaded by this path as it is, without the sound folder.
    static constexpr const char* CC = "Audio/CC";
};
