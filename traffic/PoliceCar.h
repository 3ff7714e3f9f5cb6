#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/physics/LayerMask.h"
#include "traffic/PlayerCar.h"
#include "traffic/ProbeLayers.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

/// The police car that joins a run once the player first reaches 80 km/h.
/// Behind the player (or less than 10 ahead) it chases: it speeds up and
/// weaves into the lane whose probe reaches farthest. Once 10 ahead it
/// blocks: it eases to just under the player's speed and slides across in
/// front of the player, until the player has caught up with it again.
class PoliceCar : public engine::Component {
public:
    /// The player's car (set by the level start-up).
    engine::Weak<PlayerCar> player;
    /// Carrier of the lane markers; the police car drags it along.
    engine::Weak<engine::Transform> road;
    /// Lane markers, children of `road`, one per lane at the lane's x.
    std::vector<engine::Weak<engine::Transform>> roadWays;
    /// Last probe distance per lane; 0 when the ray hit nothing.
    std::array<float, 4> hit{};
    /// Forward speed, world units per second.
    float speed = 0;
    /// The lead that switches between chasing and blocking (10, or 0 while blocking).
    float d = 10;
    /// Seconds since the last probe.
    float t = 0;
    /// World x of the chosen lane.
    float gotoRoad = 0;
    /// Index of the chosen lane.
    int roadId = 0;
    /// Probe distance of the chosen lane.
    float dis = 0;
    /// -1 to 1, drives the body's yaw.
    float steer = 0;
    /// Body yaw at full steer, degrees (authored).
    float angle = 0;
    /// Rate of the body's turn (authored).
    float angleSpeed = 0;
    /// Last body target.
    engine::Quat target;
    /// The visible body and the spinning parts (authored).
    engine::Weak<engine::Transform> body;
    engine::Weak<engine::Transform> Wheel1, Wheel2;
    engine::Weak<engine::Transform> BlueLight, RedLight;
    /// The siren (authored).
    engine::Weak<engine::AudioSource> audio;
    /// Layers the lane probes see: 2, 10 and 13, as the traffic's.
    engine::LayerMask lm = ProbeLayers::mask;

    void Start() override;
    void FixedUpdate() override;

    /// Chooses the lane whose last probe hit farthest; ties keep the lower
    /// index, and a lane whose ray hit nothing scores 0. Returns the index.
    int Calu();
    /// Casts one ray per lane marker along +z.
    void RayHit();

private:
    void Move(float dt);
};
