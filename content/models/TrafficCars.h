#pragma once
#include <vector>

#include "engine/core/Prefab.h"

/// The traffic: lane-following cars, each with its front, speed and rear
/// zones and its brake lights, and the police car.
namespace content::models {

/// The traffic models of the pool (two copies of each are made per run).
const std::vector<engine::PrefabPtr>& TrafficModels();
/// The police car, loaded by the level start-up as the resource "PoliceCar".
engine::PrefabPtr PoliceCarModel();

}  // namespace content::models
