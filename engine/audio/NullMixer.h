#pragma once
#include "engine/audio/AudioMixer.h"

namespace engine {

/// A mixer that plays nothing: headless runs and tests. Play positions still
/// advance, because the audio system keeps them.
class NullMixer : public AudioMixer {
public:
    void SourceCreated(AudioSourceId) override {}
    void SourceDestroyed(AudioSourceId) override {}
    void Play(AudioSourceId, const AudioVoiceState&) override {}
    void Stop(AudioSourceId) override {}
    void PlayOneShot(AudioSourceId, const AudioClipPtr&, float) override {}
    void UpdateSource(AudioSourceId, const AudioVoiceState&) override {}
    void UpdateListener(const AudioListenerState&) override {}
    bool FollowsSources() const override { return false; }
};

}  // namespace engine
