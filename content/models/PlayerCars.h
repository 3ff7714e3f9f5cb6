#pragma once
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

/// The eleven player cars, one model per car id. Each carries the car
/// controller with every object it drives: the leaning "Body" (with
/// "FollowPos", the cockpit anchor, steering wheel, needles, brake lights and
/// boost flame), the headlights "Light", the wheels, the camera anchors and
/// the mirror under "Camera" (with "Camera/CameraBack"), the camera container
/// with the run's camera, and the front zone three levels below the root.
namespace content::models {

/// Number of player car models (one per car in the catalogue).
constexpr int kPlayerCarCount = 11;

/// The models, indexed by car id; built once and shared.
const std::vector<engine::PrefabPtr>& PlayerCarModels();

/// The cars' names as the garage shows them, indexed by car id.
const std::vector<std::string>& PlayerCarNames();

}  // namespace content::models
