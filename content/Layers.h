#pragma once

/// The physics layers of the game's objects. The traffic's and the police
/// car's probes see layers 2, 10 and 13 only (ProbeLayers::mask), so whatever a probe
/// must find sits on one of those, and every trigger zone sits elsewhere: a
/// car probing from its own position must not see the zones it carries.
namespace content::layers {

/// Road, walls, scenery, pickups.
constexpr int kDefault = 0;
/// The police car: traffic slows behind it.
constexpr int kPolice = 2;
/// Trigger zones (on cars, the road and the rows that follow the player).
constexpr int kZone = 9;
/// Time-bonus pickups: only the player's car body collects them (traffic
/// passing through one, or the zones the player's car carries, would turn
/// the bonus on and off). The return trigger, on the default layer, still
/// clears them away.
constexpr int kPickup = 11;
/// The player's car.
constexpr int kPlayer = 10;
/// Traffic cars.
constexpr int kTraffic = 13;
/// What the probes see: layers 2, 10 and 13.
constexpr int kProbeMask = (1 << kPolice) | (1 << kPlayer) | (1 << kTraffic);

/// Names the layers and sets up which meet which in the current physics
/// world. Safe to call again.
void SetUp();

}  // namespace content::layers
