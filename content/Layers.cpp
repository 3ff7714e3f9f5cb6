#include "content/Layers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "traffic/ProbeLayers.h"

namespace content::layers {

static_assert(kProbeMask == ProbeLayers::mask,
              "the probes of the traffic and the police see these layers");

void SetUp() {
    engine::LayerMask::SetLayerName(kPolice, "Police");
    engine::LayerMask::SetLayerName(kZone, "Zone");
    engine::LayerMask::SetLayerName(kPlayer, "Player");
    engine::LayerMask::SetLayerName(kTraffic, "Traffic");
    // Zones only ever react to car bodies and pickups; zone against zone
    // (a car's front zone in another car's rear zone) is noise.
    engine::Physics::IgnoreLayerCollision(kZone, kZone, true);
    engine::LayerMask::SetLayerName(kPickup, "Pickup");
    for (int other : {kZone, kTraffic, kPolice})
        engine::Physics::IgnoreLayerCollision(kPickup, other, true);
}

}  // namespace content::layers
