#pragma once
#include "content/scenes/DrivingLayout.h"

namespace content::scenes {

/// Builds a driving scene into the active scene: the boot object, the sound
/// manager, the road ring with its lanes, the level start-up at the start
/// point with the scene camera anchor, the spawn row (one spawn point per
/// lane, the add-time spawner and the return trigger behind the player), the
/// pass-score zone, the traffic pool, the police lane markers, the input
/// system, the screens of a run and the countdown.
void BuildDrivingScene(const DrivingLayout& layout);

/// Names of the objects the driving scenes are built from.
namespace names {
constexpr const char* kRoad = "Road";
constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kSceneCamera = "SceneCameraAnchor";
constexpr const char* kSpawnRow = "SpawnParent";
constexpr const char* kReturnTrigger = "ReturnTrigger";
constexpr const char* kAddTimeSpawner = "AddTimeSpawner";
constexpr const char* kPassZone = "PassZone";
constexpr const char* kPool = "TrafficPool";
constexpr const char* kPoliceLanes = "PoliceLanes";
constexpr const char* kCountDown = "CountDown";
}  // namespace names

/// How far behind the player the return trigger sits.
constexpr float kReturnBehind = 22;
/// How far ahead of the player the spawn row rides (the session keeps it there).
constexpr float kSpawnAhead = 100;

}  // namespace content::scenes
