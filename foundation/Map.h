#pragma once
#include <cstdint>
#include <string>

/// One driving map: its id (the scene is "Play" followed by it), unlock
/// price, persisted lock state and the game mode chosen for it this process.
class Map {
public:
    /// The game mode of a run.
    enum class Type : std::int32_t {
        /// One-way road: all traffic drives with the player; a crash ends the run.
        One = 0,
        /// Two-way road: lanes 0 and 1 come towards the player; a crash ends the run.
        Two = 1,
        /// Against a 60-second clock with time bonuses; a crash or the clock ends the run.
        Timer = 2,
        /// Free driving; crashes do not end the run.
        No = 3,
    };

    /// Followed by the map id in decimal.
    static constexpr const char* STR_MAPLOCKED = "STR_MAPLOCKED";

    /// Reads the lock state from the file-backed store; mode One, price 5000.
    explicit Map(int id);

    int id;
    int price;
    bool locked;
    /// Kept in memory only: back to One in every new process.
    Type type;

    bool Locked() const { return locked; }
    /// Writes the lock state (not flushed).
    void SetLocked(bool value);
    int Price() const { return price; }
    int Id() const { return id; }

    /// The map's driving scene: "Play" followed by the id.
    std::string SceneName() const { return "Play" + std::to_string(id); }
};
