#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <AL/alc.h>

#include "engine/audio/AudioMixer.h"

namespace platform {

/// The game's sound through OpenAL Soft. Each engine source gets one OpenAL
/// source for its main clip and one more per sounding one-shot; clips are
/// uploaded once into buffers shared by every source that plays them.
///
/// Loudness and direction are worked out here rather than by OpenAL's
/// distance models, so the fall-off is the engine's: full volume up to
/// minDistance, silent from maxDistance on, and spatialBlend mixing flat and
/// positional sound. Sources are placed around the listener (the camera's
/// AudioListener) for panning.
///
/// Without an output device every call is a no-op and the game plays on in
/// silence (the engine keeps the play positions). A device that disconnects,
/// or a default output that changes, is reopened; what was playing resumes
/// at the engine's play positions.
class OpenAlMixer : public engine::AudioMixer {
public:
    OpenAlMixer();
    ~OpenAlMixer() override;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;

    /// Opens the default output (or the named one); false when there is none.
    bool Open(const std::string& deviceName = {});
    void Close();
    bool isOpen() const { return context_ != nullptr; }
    /// The output's name, empty when closed.
    const std::string& deviceName() const { return openedName_; }

    /// Gain of a positional sound at distance d: 1 up to minDistance, 0 from
    /// maxDistance on, falling as minDistance / d between (shifted to reach 0).
    static float DistanceGain(float d, float minDistance, float maxDistance);

    /// Sources of the output now playing (main clips and one-shots), for tests.
    int playingVoices() const;
    /// Whether the engine source's main clip is sounding, for tests.
    bool IsPlaying(engine::AudioSourceId id) const;
    /// Forces the check for a lost or changed device now (tests).
    void CheckDevice();

    void SourceCreated(engine::AudioSourceId id) override;
    void SourceDestroyed(engine::AudioSourceId id) override;
    void Play(engine::AudioSourceId id, const engine::AudioVoiceState& state) override;
    void Stop(engine::AudioSourceId id) override;
    void PlayOneShot(engine::AudioSourceId id, const engine::AudioClipPtr& clip,
                     float volumeScale) override;
    void UpdateSource(engine::AudioSourceId id, const engine::AudioVoiceState& state) override;
    void UpdateListener(const engine::AudioListenerState& listener) override;

private:
    struct Voice {
        unsigned source = 0;
        engine::AudioClipPtr clip;
        float volumeScale = 1;
    };
    struct Source {
        engine::AudioVoiceState state;
        Voice main;
        std::vector<Voice> oneShots;
        /// The voices are held (paused source, listener pause or a pitch of 0).
        bool held = false;
    };
    struct Buffer {
        std::weak_ptr<const engine::AudioClip> clip;
        unsigned buffer = 0;
    };

    bool OpenDevice(const std::string& name);
    void CloseDevice();
    unsigned BufferFor(const engine::AudioClipPtr& clip);
    unsigned NewSource();
    void FreeVoice(Voice& v);
    void StartMain(Source& s);
    void Apply(const Source& s, const Voice& v) const;
    void Reopen();
    void StartWatcher();
    void StopWatcher();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string requestedName_;
    std::string openedName_;
    bool followDefault_ = true;
    bool hasDisconnectExt_ = false;
    bool lost_ = false;
    std::unordered_map<engine::AudioSourceId, Source> sources_;
    std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
    std::vector<unsigned> freeSources_;
    engine::AudioListenerState listener_;
    std::chrono::steady_clock::time_point nextCheck_;
    int frame_ = 0;
    // Asking OpenAL for the default output can probe every sound server, which
    // may take long enough to drop a frame: a watcher thread asks, the game's
    // thread only compares.
    std::thread watcher_;
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool watchStop_ = false;
    std::string defaultName_;
};

}  // namespace platform
