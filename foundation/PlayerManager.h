#pragma once
#include "foundation/Player.h"

/// Owns the player's profile for the whole process and offers the balance
/// operations every screen pays and rewards with.
class PlayerManager {
public:
    /// The live manager; set by the constructor, never cleared by the game.
    static inline PlayerManager* Instance = nullptr;

    /// Creates the profile from the store and makes this the Instance.
    PlayerManager();
    ~PlayerManager();
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    Player player;

    void AddCoins(int num);
    /// Takes num coins; refuses (false, nothing changed) when fewer are held.
    bool GetCoins(int num);
    void AddTickets(int num);
    /// Takes num tickets; refuses (false, nothing changed) when fewer are held.
    bool GetTickets(int num);

    /// Frees the live manager so a test can start from a fresh process state.
    static void ResetInstance();
};
