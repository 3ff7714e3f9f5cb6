#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "foundation/Car.h"

/// Owns the car catalogue for the whole process and the car shown in the
/// garage, which is also the car driven in the next run.
class CarManager {
public:
    /// Outcome of an upgrade, in the order the checks are made.
    enum class UpgradeResult {
        /// Not one of the four stats; nothing happened.
        None,
        /// The car is still locked (checked before anything else).
        Locked,
        /// The stat is at level 3 (checked before any coin is taken).
        HighestLevel,
        /// The player could not pay the cost.
        NotEnoughCoins,
        /// Paid, and the level raised by one.
        Success,
    };
    /// The stats an upgrade works on, as the garage numbers them.
    enum Stat { Speed = 0, Brake = 1, Fuel = 2, Acceleration = 3 };

    /// The live manager; set by the constructor, never cleared by the game.
    static inline CarManager* Instance = nullptr;

    /// Creates cars 0 to num - 1 from the store (at most the 11 rows of the
    /// tables), makes car 0 current and unlocks it, so the first car is always owned.
    explicit CarManager(int num);
    ~CarManager();
    CarManager(const CarManager&) = delete;
    CarManager& operator=(const CarManager&) = delete;

    /// In id order.
    std::vector<Car> cars;
    /// Car 0 after boot; the choice is not persisted. Null only with no cars.
    Car* currentCar = nullptr;
    /// The colour previewed in the garage.
    engine::Color currentColor;

    /// Makes the next car current, wrapping to car 0, and returns it.
    Car* GetNextCar();
    /// Makes the previous car current, wrapping to the last car, and returns it.
    Car* GetPreCar();

    /// Upgrades one stat of car, paying through the player's coins.
    UpgradeResult Upgrade(Car& car, int stat);
    /// The tip shown for an upgrade outcome ("" for None).
    static const char* TipText(UpgradeResult result);

    /// Frees the live manager so a test can start from a fresh process state.
    static void ResetInstance();
};
