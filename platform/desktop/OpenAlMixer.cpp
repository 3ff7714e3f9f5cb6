/*
 * Turns the engine's source and listener states into OpenAL voices. Play, PlayOneShot and
 * UpdateSource start, hold or free voices, while UpdateListener, meant to run regularly, drives
 * the rest: it checks the device, sets gain and panning through Apply, and recycles finished
 * one-shots. Sources come from a free list and buffers from a cache keyed by clip; both belong to
 * the open device and go with it. The engine states in sources_ outlive a reopen, so the next
 * UpdateSource can restart a main clip. Only the default output's name is shared with the watcher
 * thread, under watchMutex_.
 */
#include "platform/desktop/OpenAlMixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"

namespace platform {

using engine::AudioSourceId;
using engine::Vec3;

namespace {

// OpenAL Soft mixes up to 256 sources by default; keep a few for other users.
constexpr int kMaxSources = 240;
// CheckDevice only asks the open device and copies a string, so it can run on the game's thread
// this often.
constexpr auto kCheckEvery = std::chrono::seconds(1);
constexpr auto kWatchEvery = std::chrono::seconds(3);

}  // namespace

OpenAlMixer::OpenAlMixer() = default;

OpenAlMixer::~OpenAlMixer() {
    // The watcher must be joined before its std::thread member is destroyed, or the program
    // terminates.
    Close();
}

float OpenAlMixer::DistanceGain(float d, float minDistance, float maxDistance) {
    // NaN fails each comparison below and would pass through std::clamp into the gain.
    if (std::isnan(d)) return 0.0f;
    if (d <= minDistance) return 1.0f;
    if (d >= maxDistance) return 0.0f;
    if (minDistance <= 0) return 0.0f;
    // minDistance / d falls like a real sound's; lowered so it meets 0 at maxDistance.
    float atMax = minDistance / maxDistance;
    // With minDistance 1 and maxDistance 5, atMax is 0.2; at d = 2 the gain is (0.5 - 0.2) / 0.8 =
    // 0.375.
    return std::clamp((minDistance / d - atMax) / (1.0f - atMax), 0.0f, 1.0f);
}

bool OpenAlMixer::Open(const std::string& deviceName) {
    Close();
    requestedName_ = deviceName;
    followDefault_ = deviceName.empty();
    lost_ = false;
    // A failure here leaves lost_ false, so CheckDevice does not retry; it retries only after an
    // output that had opened was lost.
    if (!OpenDevice(deviceName)) return false;
    if (followDefault_) StartWatcher();
    return true;
}

// sources_ is cleared after CloseDevice, which needs it to find the OpenAL sources still in use.
void OpenAlMixer::Close() {
    StopWatcher();
    CloseDevice();
    sources_.clear();
    lost_ = false;
}

// On failure both device_ and context_ are null again, so either one tells whether an output is
// open.
bool OpenAlMixer::OpenDevice(const std::string& name) {
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device_) return false;
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    // The full device name is preferred because CheckDevice compares it with the watcher's answer,
    // which is a name of that same kind.
    const ALCchar* opened = nullptr;
    if (alcIsExtensionPresent(device_, "ALC_ENUMERATE_ALL_EXT"))
        opened = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    if (!opened) opened = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    openedName_ = opened ? opened : "";
    hasDisconnectExt_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    // Loudness and direction are computed here; OpenAL only pans and mixes.
    alDistanceModel(AL_NONE);
    // Sources are placed relative to a listener that stays at the origin looking down -z; Apply
    // turns the world around it instead.
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0, 0, 0);
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, listener_.present ? listener_.volume : 0.0f);
    nextCheck_ = std::chrono::steady_clock::now() + kCheckEvery;
    engine::Debug::Log("sound output: {}", openedName_);
    return true;
}

void OpenAlMixer::CloseDevice() {
    if (!context_) return;
    // The calls below act on the current context, so it has to be this one.
    alcMakeContextCurrent(context_);
    std::vector<ALuint> all(freeSources_.begin(), freeSources_.end());
    freeSources_.clear();
    for (auto& [id, s] : sources_) {
        // The engine keeps the state; the voices start again once an output is back.
        if (s.main.source) all.push_back(s.main.source);
        for (Voice& v : s.oneShots)
            all.push_back(v.source);
        s.main.source = 0;
        s.main.clip.reset();
        s.oneShots.clear();
    }
    // Sources let go of their buffers and are deleted first, since OpenAL refuses to delete a
    // buffer that is still attached to a source.
    for (ALuint src : all) {
        alSourceStop(src);
        alSourcei(src, AL_BUFFER, 0);
        alDeleteSources(1, &src);
    }
    for (auto& [key, b] : buffers_)
        alDeleteBuffers(1, &b.buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    openedName_.clear();
}

void OpenAlMixer::StartWatcher() {
    StopWatcher();
    {
        std::lock_guard lock(watchMutex_);
        watchStop_ = false;
        // An empty name means no answer yet, so CheckDevice cannot act on one left from an earlier
        // watcher.
        defaultName_.clear();
    }
    watcher_ = std::thread([this] {
        std::unique_lock lock(watchMutex_);
        while (!watchStop_) {
            // The query runs without the lock, so a slow one never blocks CheckDevice, which needs
            // the mutex just to copy the name.
            lock.unlock();
            const ALCchar* d = alcGetString(nullptr, ALC_DEFAULT_ALL_DEVICES_SPECIFIER);
            std::string name = d ? d : "";
            lock.lock();
            defaultName_ = name;
            // Waiting on the condition lets StopWatcher end the pause at once. A changed default
            // is otherwise noticed after up to 3 s here plus about 1 s until the next CheckDevice,
            // besides the time of the query.
            watchWake_.wait_for(lock, kWatchEvery, [this] { return watchStop_; });
        }
    });
}

void OpenAlMixer::StopWatcher() {
    if (!watcher_.joinable()) return;
    {
        std::lock_guard lock(watchMutex_);
        // Set under the mutex, so the change cannot slip in between the watcher's test of
        // watchStop_ and its wait, where the wake-up would be missed.
        watchStop_ = true;
    }
    watchWake_.notify_all();
    watcher_.join();
}

void OpenAlMixer::Reopen() {
    CloseDevice();
    // Set before the attempt: if opening fails, lost_ stays true and CheckDevice tries again at
    // each later check.
    lost_ = true;
    if (OpenDevice(requestedName_)) lost_ = false;
}

void OpenAlMixer::CheckDevice() {
    if (!device_) {
        if (lost_ && OpenDevice(requestedName_)) {
            lost_ = false;
            engine::Debug::Log("sound output back");
        }
        return;
    }
    if (hasDisconnectExt_) {
        ALCint connected = 1;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            engine::Debug::LogWarning(
                "sound output '{}' disconnected; reopening the default output", openedName_);
            Reopen();
            return;
        }
    }
    if (followDefault_) {
        std::string def;
        {
            std::lock_guard lock(watchMutex_);
            def = defaultName_;
        }
        if (!def.empty() && def != openedName_) {
            engine::Debug::Log("default sound output changed to '{}'", def);
            Reopen();
        }
    }
}

unsigned OpenAlMixer::BufferFor(const engine::AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The key is a bare address, which a new clip may get after an old one is freed. The weak
        // pointer tells them apart; without it the new clip would play the old one's sound.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    // Clears any earlier error, so the checks below report only these calls.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& pcm = clip->samples();
    alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        engine::Debug::LogError("sound clip '{}' could not be uploaded", clip->name());
        return 0;
    }
    buffers_[clip.get()] = {clip, b};
    return b;
}

// Returns 0 when no source can be had. A recycled source keeps its old settings, so callers must
// set looping, gain, pitch and position again.
unsigned OpenAlMixer::NewSource() {
    if (!freeSources_.empty()) {
        ALuint s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    // The free list is empty here, so the sources held by voices are all there are.
    int used = 0;
    for (auto& [id, s] : sources_)
        used += (s.main.source ? 1 : 0) + static_cast<int>(s.oneShots.size());
    if (used >= kMaxSources) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    return s;
}

// The source is kept for reuse rather than deleted. Its buffer is detached so that the buffer can
// be deleted once its clip is gone.
void OpenAlMixer::FreeVoice(Voice& v) {
    if (v.source && context_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        freeSources_.push_back(v.source);
    }
    v.source = 0;
    v.clip.reset();
}

void OpenAlMixer::Apply(const Source& s, const Voice& v) const {
    const engine::AudioVoiceState& st = s.state;
    float gain = std::clamp(st.volume, 0.0f, 1.0f) * std::max(0.0f, v.volumeScale);
    if (st.mute) gain = 0;
    float blend = std::clamp(st.spatialBlend, 0.0f, 1.0f);
    Vec3 pos{0, 0, 0};
    if (blend > 0) {
        Vec3 rel = engine::Quat::Inverse(listener_.rotation) * (st.position - listener_.position);
        float d = rel.Magnitude();
        float g = DistanceGain(d, st.minDistance, st.maxDistance);
        // The distance gain counts only as far as the sound is spatial: g = 0.375 at blend 0.5
        // gives 1 - 0.625 * 0.5 = 0.6875.
        gain *= 1.0f + (g - 1.0f) * blend;
        // The game's frame is left-handed (z ahead); OpenAL's listener looks down -z.
        Vec3 dir = d > 1e-4f ? Vec3(rel.x / d, rel.y / d, -rel.z / d) : Vec3(0, 0, -1);
        // A partly flat sound is pulled towards straight ahead. At blend 0 the position stays on
        // the listener, so a mono clip is centred.
        pos = (Vec3(0, 0, -1) * (1.0f - blend) + dir * blend).Normalized();
    }
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, pos.x, pos.y, pos.z);
    alSourcef(v.source, AL_GAIN, gain);
    // OpenAL needs a pitch above 0; a pitch of 0 or less is handled by pausing the voice.
    alSourcef(v.source, AL_PITCH, std::clamp(st.pitch, 0.01f, 10.0f));
}

void OpenAlMixer::StartMain(Source& s) {
    if (!context_ || !s.state.clip || s.state.clip->frames() == 0) return;
    if (!s.main.source) s.main.source = NewSource();
    if (!s.main.source) return;
    ALuint src = s.main.source;
    // A source must be stopped before its buffer can be changed, and Play may restart one that is
    // still sounding.
    alSourceStop(src);
    ALuint buf = BufferFor(s.state.clip);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
    if (!buf) return;
    s.main.clip = s.state.clip;
    alSourcei(src, AL_LOOPING, s.state.loop ? AL_TRUE : AL_FALSE);
    float len = s.state.clip->length();
    float t = std::max(0.0f, s.state.time);
    // A looping 2 s clip at play position 5 s starts at 1 s.
    if (s.state.loop && len > 0) t = std::fmod(t, len);
    // The source stays assigned, so UpdateSource does not try to start the clip again on each
    // call.
    if (t >= len) return;  // already at the end: nothing left to sound
    Apply(s, s.main);
    alSourcef(src, AL_SEC_OFFSET, t);
    alSourcePlay(src);
    // Started and then paused, because UpdateSource resumes only sources in the paused state; one
    // never started would stay silent.
    s.held = s.state.paused || s.state.pitch <= 0;
    if (s.held) alSourcePause(src);
}

void OpenAlMixer::SourceCreated(AudioSourceId id) {
    sources_[id];
}

void OpenAlMixer::SourceDestroyed(AudioSourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    FreeVoice(it->second.main);
    for (Voice& v : it->second.oneShots)
        FreeVoice(v);
    sources_.erase(it);
}

void OpenAlMixer::Play(AudioSourceId id, const engine::AudioVoiceState& state) {
    Source& s = sources_[id];
    // Stored even without an output. Running one-shots are left alone; only the main clip
    // restarts.
    s.state = state;
    if (!context_) return;
    StartMain(s);
}

void OpenAlMixer::Stop(AudioSourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    Source& s = it->second;
    FreeVoice(s.main);
    for (Voice& v : s.oneShots)
        FreeVoice(v);
    s.oneShots.clear();
    s.state.playing = false;
}

void OpenAlMixer::PlayOneShot(AudioSourceId id, const engine::AudioClipPtr& clip,
                              float volumeScale) {
    // A one-shot asked for without an output is dropped, not played later, unlike a main clip.
    if (!context_ || !clip || clip->frames() == 0) return;
    Source& s = sources_[id];
    Voice v;
    v.source = NewSource();
    if (!v.source) return;
    ALuint buf = BufferFor(clip);
    if (!buf) {
        // The voice is not yet in oneShots, so its source would otherwise be lost to both the free
        // list and the count in NewSource.
        freeSources_.push_back(v.source);
        return;
    }
    v.clip = clip;
    v.volumeScale = volumeScale;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buf));
    // A recycled source may still be set to loop from a main clip, and a looping one-shot would
    // never reach AL_STOPPED to be freed.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    Apply(s, v);
    alSourcePlay(v.source);
    if (s.held) alSourcePause(v.source);
    s.oneShots.push_back(std::move(v));
}

void OpenAlMixer::UpdateSource(AudioSourceId id, const engine::AudioVoiceState& state) {
    Source& s = sources_[id];
    s.state = state;
    if (!context_) return;
    if (!state.playing) {
        // Only the main clip ends here; one-shots sound on until they finish or Stop is called.
        FreeVoice(s.main);
    } else if (!s.main.source) {
        // Started while there was no output (or before it was reopened): join in
        // where the engine's play position is.
        StartMain(s);
    }
    bool held = state.paused || state.pitch <= 0;
    if (held != s.held) {
        s.held = held;
        auto apply = [&](Voice& v) {
            if (!v.source) return;
            ALint st = 0;
            // The state is checked because alSourcePlay on a one-shot that has already finished
            // would start it again from the beginning.
            alGetSourcei(v.source, AL_SOURCE_STATE, &st);
            if (held && st == AL_PLAYING) alSourcePause(v.source);
            if (!held && st == AL_PAUSED) alSourcePlay(v.source);
        };
        apply(s.main);
        for (Voice& v : s.oneShots)
            apply(v);
    }
}

void OpenAlMixer::UpdateListener(const engine::AudioListenerState& listener) {
    listener_ = listener;
    auto now = std::chrono::steady_clock::now();
    // Comes before the context test below, since a lost output can come back only through
    // CheckDevice.
    if (now >= nextCheck_) {
        nextCheck_ = now + kCheckEvery;
        CheckDevice();
    }
    if (!context_) return;
    alListenerf(AL_GAIN, listener.present ? std::clamp(listener.volume, 0.0f, 1.0f) : 0.0f);
    for (auto& [id, s] : sources_) {
        if (s.main.source) Apply(s, s.main);
        for (auto it = s.oneShots.begin(); it != s.oneShots.end();) {
            ALint st = 0;
            alGetSourcei(it->source, AL_SOURCE_STATE, &st);
            // Held one-shots are paused, not stopped, so they survive this sweep.
            if (st == AL_STOPPED) {
                FreeVoice(*it);
                it = s.oneShots.erase(it);
            } else {
                Apply(s, *it);
                ++it;
            }
        }
    }
    // At 60 calls a second this runs about every 5 s.
    if (++frame_ % 300 == 0)
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            // A clip nobody holds is attached to no source either (voices hold their clip).
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
}

int OpenAlMixer::playingVoices() const {
    if (!context_) return 0;
    int n = 0;
    auto count = [&](const Voice& v) {
        if (!v.source) return;
        ALint st = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &st);
        // Held voices are paused and do not count.
        if (st == AL_PLAYING) ++n;
    };
    for (auto& [id, s] : sources_) {
        count(s.main);
        for (const Voice& v : s.oneShots)
            count(v);
    }
    return n;
}

bool OpenAlMixer::IsPlaying(AudioSourceId id) const {
    auto it = sources_.find(id);
    if (!context_ || it == sources_.end() || !it->second.main.source) return false;
    ALint st = 0;
    alGetSourcei(it->second.main.source, AL_SOURCE_STATE, &st);
    return st == AL_PLAYING;
}

}  // namespace platform
