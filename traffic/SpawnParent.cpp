/*
 * Collects the spawn points below its object once on waking, then passes each attempt to those
 * that still exist.
 */
#include "traffic/SpawnParent.h"

#include "engine/core/GameObject.h"
#include "traffic/SpawnCar.h"

void SpawnParent::Awake() {
    spawnCars.clear();
    for (::SpawnCar* point : gameObject()->GetComponentsInChildren<::SpawnCar>())
        spawnCars.emplace_back(point);
}

void SpawnParent::SpawnCar() {
    for (auto& point : spawnCars)
        if (::SpawnCar* p = point.get()) p->Spawn();
}
