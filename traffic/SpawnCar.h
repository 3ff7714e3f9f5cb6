#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "traffic/Way.h"

namespace engine {
class GameObject;
}

/// One spawn point of the row ahead of the player, serving one lane: it puts
/// a pooled traffic car on its spot at random intervals while the spot is
/// clear and the road holds fewer than the allowed number of cars.
class SpawnCar : public engine::Component {
public:
    /// The lane this point serves (authored).
    Way way = Way::One;
    /// Seconds since the last spawn attempt.
    float timer = 0;
    /// Seconds to the next attempt.
    float restime = 0;
    /// The spot is clear.
    bool can = true;
    /// Traffic cars inside the point's volume.
    std::vector<engine::Weak<engine::GameObject>> aiList;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// One spawn attempt; the row runs it on every point each physics step.
    void Spawn();
};
