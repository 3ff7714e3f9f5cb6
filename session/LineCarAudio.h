#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}
class LineCarControl;

/// The engine sound of a car model: one looping clip whose pitch follows the
/// gear box's rev value plus an offset the car raises while the throttle is held.
class LineCarAudio : public engine::Component {
public:
    /// The engine loop (authored).
    engine::AudioClipPtr m_AudioClip;
    /// The car's engine sound source (authored).
    engine::Weak<engine::AudioSource> source;
    /// The controller on the same object, taken when the car wakes.
    engine::Weak<LineCarControl> lineCarControl;
    /// Pitch at rev value 0.
    float pitchMin = 1;
    /// Pitch at rev value 1, and the cap.
    float pitchMax = 2;
    float pitchMultiplier = 1;
    float highPitchMultiplier = 0.25f;
    /// Distance at which the engine falls silent.
    float maxRolloffDistance = 500;
    /// The last computed base pitch.
    float pitch = 0;
    /// Throttle offset of the pitch, moved by the car.
    float p = 0;

    void Awake() override;
    void Update() override;

    /// Loops clip on the source from a random point, muted when sound is off.
    void SetUpEngineAudioSource(engine::AudioClipPtr clip);
};
