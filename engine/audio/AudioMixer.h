#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Names one audio source for the whole of its life; ids are never reused.
using AudioSourceId = std::uint64_t;

/// Everything a mixer needs to voice one source in the current frame.
struct AudioVoiceState {
    AudioClipPtr clip;
    /// Play position of the main clip in seconds.
    float time = 0;
    /// Playback rate (1 = normal), in [0, 3]; 0 holds the voice.
    float pitch = 1;
    /// Source volume in [0, 1]; the listener volume is applied separately.
    float volume = 1;
    bool loop = false;
    bool mute = false;
    /// The main clip is playing (it may be held by `paused`).
    bool playing = false;
    /// Playback and one-shots hold where they are: the source was paused, or
    /// the listener pause holds it.
    bool paused = false;
    /// World position of the source.
    Vec3 position;
    /// 0 plays the source flat (no distance or direction), 1 fully positional.
    float spatialBlend = 0;
    /// Full volume up to minDistance; silent from maxDistance on (logarithmic between).
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;
};

/// The ear of the mix.
struct AudioListenerState {
    /// False when no enabled listener is in the world; the mix is then silent.
    bool present = false;
    Vec3 position;
    Quat rotation;
    /// Master volume in [0, 1].
    float volume = 1;
    /// Every source that does not ignore the listener pause is held.
    bool paused = false;
};

/// Where the sound goes. The audio system keeps every play position itself
/// (so a run without sound keeps the same timing) and tells the mixer what
/// to voice. Calls arrive on the main thread only: the lifecycle calls as
/// they happen during the frame, then, once a frame after LateUpdate,
/// UpdateSource for every source followed by UpdateListener.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    /// A source now exists (nothing plays yet).
    virtual void SourceCreated(AudioSourceId id) = 0;
    /// The source is gone; drop its voices.
    virtual void SourceDestroyed(AudioSourceId id) = 0;
    /// Start the source's main clip now at state.time, cutting off what it
    /// played before (held at once when state.paused). Also sent on a seek.
    virtual void Play(AudioSourceId id, const AudioVoiceState& state) = 0;
    /// Silence the source: its main clip and its one-shots.
    virtual void Stop(AudioSourceId id) = 0;
    /// An extra voice of clip from its start, at the source's volume times
    /// volumeScale, following the source's pitch, position and pause; it ends by itself.
    virtual void PlayOneShot(AudioSourceId id, const AudioClipPtr& clip, float volumeScale) = 0;
    /// The source's state after this frame's advance. A state with playing
    /// false means the main clip has ended (one-shots may still sound).
    virtual void UpdateSource(AudioSourceId id, const AudioVoiceState& state) = 0;
    /// The listener's state, after every source of the frame.
    virtual void UpdateListener(const AudioListenerState& listener) = 0;
    /// False for a mixer that ignores UpdateSource and UpdateListener: the
    /// audio system then spares itself the states it would send.
    virtual bool FollowsSources() const { return true; }
};

}  // namespace engine
