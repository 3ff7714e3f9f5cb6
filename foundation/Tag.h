#pragma once

/// The tags the game gives its scene objects and matches on contact.
struct Tag {
    /// The player's car; the cameras also find the car by it.
    static constexpr const char* Player = "Player";
    /// Traffic cars.
    static constexpr const char* AI = "AI";
    /// Road-side barriers.
    static constexpr const char* Wall = "Wall";
    /// Time-bonus pick-ups of the timer mode.
    static constexpr const char* AddTime = "AddTime";
    /// Police cars.
    static constexpr const char* Police = "Police";
};
