#pragma once
#include "engine/core/Prefab.h"

/// Small models that are not cars: the sparks of a scrape and the time-bonus pickup.
namespace content::models {

/// Sparks shown where the player's car touches traffic, a wall or the police.
engine::PrefabPtr SparksEffect();
/// The time-bonus pickup of the timer mode: a spinning clock in a trigger
/// volume tagged "AddTime". A kinematic body makes the return trigger behind
/// the player (a plain trigger itself) notice it.
engine::PrefabPtr AddTimePickup();

}  // namespace content::models
