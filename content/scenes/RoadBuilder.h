#pragma once
#include <vector>

#include "content/scenes/DrivingLayout.h"
#include "engine/core/GameObject.h"

namespace content::scenes {

/// Builds the ring of road segments under road: segment i starts at local
/// (0, 0, i × segment length) and carries its asphalt and markings, the two
/// walls tagged "Wall", its scenery, and at its middle the marker that moves
/// the segment at the back of the ring ahead. Returned in ring order.
std::vector<engine::GameObject*> BuildRoadRing(engine::Transform* road,
                                               const DrivingLayout& layout);

}  // namespace content::scenes
