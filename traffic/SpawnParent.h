#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class SpawnCar;

/// The row of spawn points that rides ahead of the player's car.
class SpawnParent : public engine::Component {
public:
    /// The player's car (set by the level start-up).
    engine::Weak<engine::GameObject> play;
    /// The spawn points among the row's descendants, found when it wakes.
    std::vector<engine::Weak<::SpawnCar>> spawnCars;

    void Awake() override;

    /// Runs one spawn attempt on every spawn point.
    void SpawnCar();
};
