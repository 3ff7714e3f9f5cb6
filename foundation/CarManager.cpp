/*
 * Builds the car catalogue, steps a current-car pointer around it and sells upgrades. The pointer
 * aims into the cars vector, so stepping works by index arithmetic on its position. An upgrade
 * reads level and cost from the car, takes the coins through PlayerManager and only then has the
 * car store its new level.
 */
#include "foundation/CarManager.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "foundation/GameData.h"
#include "foundation/PlayerManager.h"

CarManager::CarManager(int num) {
    Instance = this;
    if (num > GameData::CarCount || num < 0) {
        engine::Debug::LogError("CarManager: {} car models, the tables hold {}; using {}", num,
                                GameData::CarCount, std::clamp(num, 0, GameData::CarCount));
        num = std::clamp(num, 0, GameData::CarCount);
    }
    // currentCar points into this storage; growing or reordering cars after construction would
    // leave it dangling.
    cars.reserve(num);
    for (int id = 0; id < num; ++id)
        cars.emplace_back(id);
    if (cars.empty()) {
        engine::Debug::LogError("CarManager: no car models; the garage has no car to show");
        return;
    }
    // Car 0 is unlocked on every construction, which also writes and flushes its lock key.
    currentCar = &cars.front();
    currentCar->SetLocked(false);
    currentColor = currentCar->color;
}

CarManager::~CarManager() {
    if (Instance == this) Instance = nullptr;
}

Car* CarManager::GetNextCar() {
    if (cars.empty()) return nullptr;
    if (!currentCar) {
        currentCar = &cars.front();
    } else {
        std::size_t i = static_cast<std::size_t>(currentCar - cars.data());
        currentCar = &cars[(i + 1) % cars.size()];
    }
    return currentCar;
}

Car* CarManager::GetPreCar() {
    if (cars.empty()) return nullptr;
    if (!currentCar) {
        currentCar = &cars.front();
    } else {
        std::size_t i = static_cast<std::size_t>(currentCar - cars.data());
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // from car 0 of 11, (0 + 11 - 1) % 11 gives 10.
        currentCar = &cars[(i + cars.size() - 1) % cars.size()];
    }
    return currentCar;
}

CarManager::UpgradeResult CarManager::Upgrade(Car& car, int stat) {
    // The first switch only gathers level and cost, so every refusal below leaves the car
    // untouched.
    int level = 0;
    int cost = 0;
    switch (stat) {
        case Speed:
            level = car.speedLevel, cost = car.NextSpeedCoins();
            break;
        case Brake:
            level = car.brakeLevel, cost = car.NextBrakeCoins();
            break;
        case Fuel:
            level = car.fuelLevel, cost = car.NextFuelCoins();
            break;
        case Acceleration:
            level = car.accLevel, cost = car.NextAccCoins();
            break;
        default:
            return UpgradeResult::None;
    }
    if (car.locked) return UpgradeResult::Locked;
    // Must come before the payment, because the cost at the top level is 0.
    if (level >= GameData::LevelCount - 1) return UpgradeResult::HighestLevel;
    PlayerManager* pm = PlayerManager::Instance;
    // The last check, as it takes the coins. Speed at level 1 asks for 1000 and, once paid, is
    // stored as level 2.
    if (!pm || !pm->GetCoins(cost)) return UpgradeResult::NotEnoughCoins;
    switch (stat) {
        case Speed:
            car.SetSpeedLevel(level + 1);
            break;
        case Brake:
            car.SetBrakeLevel(level + 1);
            break;
        case Fuel:
            car.SetFuelLevel(level + 1);
            break;
        case Acceleration:
            car.SetAccLevel(level + 1);
            break;
    }
    return UpgradeResult::Success;
}

const char* CarManager::TipText(UpgradeResult result) {
    switch (result) {
        case UpgradeResult::None:
            return "";
        case UpgradeResult::Locked:
            return "Locked";
        case UpgradeResult::HighestLevel:
            return "Highest Level";
        case UpgradeResult::NotEnoughCoins:
            return "NOT Enough Coins";
        case UpgradeResult::Success:
            return "Upgrade Success";
    }
    return "";
}

void CarManager::ResetInstance() {
    // The destructor clears Instance, so a repeated call deletes null, which does nothing.
    delete Instance;
}
