#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace engine {

class AudioSystem;

/// Plays a clip from its object's position. The play position advances in
/// real (unscaled) time times the pitch, as a sound card plays: a game frozen
/// at time scale 0 still hears its button clicks end. The pause screen
/// freezes sound by disabling sources or through AudioListener::SetPause.
///
/// Disabling the source (or its object) stops it; enabling it again starts
/// the clip from the beginning when playOnAwake is set.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    /// Changing the clip while it plays stops the source at the next audio update.
    AudioClipPtr clip;
    /// In [0, 1] (values outside are clamped when voiced).
    float volume = 1;
    /// Playback rate, used within [0, 3]; 0 holds the position.
    float pitch = 1;
    bool loop = false;
    /// Silent, but the play position still advances.
    bool mute = false;
    /// Start playing whenever the source becomes enabled and active.
    bool playOnAwake = true;
    /// Keep playing while AudioListener::pause() holds the others (sounds of a pause screen).
    bool ignoreListenerPause = false;
    /// 0 = flat (no distance or direction), 1 = fully positional.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;

    /// Play position of the clip in seconds.
    float time() const { return time_; }
    /// Moves the play position, clamped to [0, clip length]; set before Play
    /// to start part-way in.
    void SetTime(float seconds);

    /// Plays the clip from `time` (0 unless set since the last stop); a
    /// source that was already playing or paused starts again from the beginning.
    /// Refused (logged) while the source is disabled or its object inactive.
    void Play();
    /// Stops the clip and every one-shot; the play position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip is playing and not paused (one-shots are not counted).
    bool isPlaying() const { return playing_ && !paused_; }
    /// One-shots still sounding on this source.
    int playingOneShots() const { return static_cast<int>(oneShots_.size()); }

    /// Plays clip once on top of whatever this source plays, at
    /// volume × volumeScale; any number can overlap.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    /// Plays clip once, fully positional, on a new object at position that
    /// removes itself when the clip has finished. The reference reads empty
    /// once the object is gone.
    static Weak<AudioSource> PlayClipAtPoint(AudioClipPtr clip, Vec3 position, float volume = 1.0f);
    /// Every source on an object active in the hierarchy (disabled sources
    /// included), in creation order.
    static std::vector<AudioSource*> FindAll();

    AudioSourceId id() const { return id_; }
    /// What the mixer is told about this source this frame.
    AudioVoiceState VoiceState() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioClipPtr clip;
        float time = 0;
    };
    /// Moves playback on by dt seconds of sound; held reports a pause.
    void Advance(float dt, bool held);
    /// The main clip has finished or was replaced; one-shots play on.
    void EndMain();
    AudioMixer* Mixer() const;

    AudioSystem* system_ = nullptr;
    AudioSourceId id_ = 0;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    AudioClipPtr playingClip_;
    std::vector<OneShot> oneShots_;
    bool destroyWhenDone_ = false;
};

}  // namespace engine
