#pragma once
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullMixer.h"

namespace engine {

class AudioSource;
class AudioListener;

/// Keeps every audio source's play position and drives the mixer. The frame
/// loop calls Update once a frame after LateUpdate; sources advance by the
/// frame's unscaled time times their pitch, so sound is independent of the
/// time scale (as on a sound card) and only the listener pause or a
/// disabled source holds it. One audio system is current at a time (the engine's).
class AudioSystem {
public:
    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current() { return current_; }
    static void SetCurrent(AudioSystem* a) { current_ = a; }

    /// Sends the sound to mixer (not owned; it must outlive its use here).
    /// nullptr goes back to the silent mixer. Existing sources are announced
    /// to the new mixer and playing ones started at their positions.
    void SetMixer(AudioMixer* mixer);
    AudioMixer& mixer() const { return *mixer_; }

    /// Advances playing sources, ends clips that ran out, removes finished
    /// one-shot objects, then reports every source and the listener to the mixer.
    void Update(float dt, float unscaledDt);

    /// Every live source, in creation order.
    const std::vector<AudioSource*>& sources() const { return sources_; }
    /// The listener that is heard: the first one enabled; nullptr when none.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    AudioListenerState ListenerState() const;

    float listenerVolume() const { return volume_; }
    void SetListenerVolume(float v);
    bool listenerPaused() const { return paused_; }
    void SetListenerPaused(bool p) { paused_ = p; }

private:
    friend class AudioSource;
    friend class AudioListener;
    AudioSourceId Register(AudioSource* s);
    void Unregister(AudioSource* s);
    void AddListener(AudioListener* l);
    void RemoveListener(AudioListener* l);

    static inline AudioSystem* current_ = nullptr;
    NullMixer nullMixer_;
    AudioMixer* mixer_ = &nullMixer_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    AudioSourceId nextId_ = 1;
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
