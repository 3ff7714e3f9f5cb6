#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

/// The near-pass zone that follows the player's car: every traffic car that
/// leaves it while the car goes 80 km/h or more earns 5 score, 14 coins and
/// one near pass, with a chime.
class TriggerScore : public engine::Component {
public:
    /// The source on the same object that plays the chime "Audio/CC".
    engine::Weak<engine::AudioSource> audioSource;
    /// The zone's size as the driving scenes build it: this many lane gaps
    /// across (the car's own lane and half of each neighbour) and this many
    /// metres along the road, centred on the car.
    static constexpr float kWidthInLanes = 2.5f;
    static constexpr float kLength = 5;

    void Start() override;
    void OnTriggerExit(engine::Collider* other) override;
};
