/*
 * Keeps the playback clock of one source and tells the mixer of each start, seek and stop as it
 * happens. A source registers with the current AudioSystem when constructed; that system then
 * calls Advance once per update while something sounds and reads VoiceState for the mixer. The
 * main clip and the one-shots have separate clocks but share the pitch and the pause flag. Without
 * a system the calls still change the source's state, but nothing reaches a mixer and no clock
 * moves.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
// Values handed to the mixer stay in range even when a field holds NaN.
float Clamped(float v, float lo, float hi) {
    // Comparisons with NaN are false, so NaN comes out as lo; std::clamp would return it
    // unchanged.
    return v >= lo ? (v <= hi ? v : hi) : lo;
}
constexpr float kMaxPitch = 3.0f;
}  // namespace

AudioSource::AudioSource() : system_(AudioSystem::Current()) {
    if (system_) id_ = system_->Register(this);
}

AudioSource::~AudioSource() {
    if (system_) system_->Unregister(this);
}

AudioMixer* AudioSource::Mixer() const {
    return system_ ? &system_->mixer() : nullptr;
}

void AudioSource::SetTime(float seconds) {
    float len = clip ? clip->length() : 0.0f;
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    // On a 2 s clip, asking for 5 gives 2; with no clip the position is 0.
    time_ = std::min(seconds, len);
    // A jump while playing is a fresh start at the new position for the mixer.
    if (playing_ && playingClip_ == clip)
        if (AudioMixer* m = Mixer()) m->Play(id_, VoiceState());
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::Log("AudioSource on '{}': cannot play a disabled audio source",
                   gameObject() ? gameObject()->name : std::string("?"));
        return;
    }
    // A stopped source starts where SetTime put it; a running one starts over.
    if (playing_)
        time_ = 0;
    else
        time_ = std::min(time_, clip->length());
    playing_ = true;
    paused_ = false;
    // Kept apart from the public clip field so that Advance can tell when the field is changed
    // during play.
    playingClip_ = clip;
    if (AudioMixer* m = Mixer()) m->Play(id_, VoiceState());
}

void AudioSource::Stop() {
    // Read before the state is cleared, so that stopping a silent source sends the mixer nothing.
    bool wasSounding = playing_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0;
    playingClip_.reset();
    oneShots_.clear();
    if (wasSounding)
        if (AudioMixer* m = Mixer()) m->Stop(id_);
}

void AudioSource::Pause() {
    // A silent source takes no pause, which would otherwise hold a one-shot started later.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Debug::Log("AudioSource on '{}': cannot play a disabled audio source",
                   gameObject() ? gameObject()->name : std::string("?"));
        return;
    }
    // Only the clock is kept here, to know when the one-shot ends; volumeScale goes to the mixer
    // alone. On a paused source the clock waits at 0 until the pause is lifted.
    oneShots_.push_back({c, 0.0f});
    if (AudioMixer* m = Mixer()) m->PlayOneShot(id_, c, volumeScale);
}

Weak<AudioSource> AudioSource::PlayClipAtPoint(AudioClipPtr c, Vec3 position, float volume) {
    if (!c) {
        Debug::LogWarning("PlayClipAtPoint: no clip to play");
        return {};
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* s = go->AddComponent<AudioSource>();
    // Keeps OnEnable from starting the clip by itself. Play comes last because it hands the mixer
    // the position, volume and blend as they stand at that moment.
    s->playOnAwake = false;
    s->clip = std::move(c);
    s->volume = volume;
    s->spatialBlend = 1;
    s->destroyWhenDone_ = true;
    s->Play();
    return Weak<AudioSource>(s);
}

std::vector<AudioSource*> AudioSource::FindAll() {
    std::vector<AudioSource*> out;
    AudioSystem* sys = AudioSystem::Current();
    if (!sys) return out;
    for (AudioSource* s : sys->sources()) {
        GameObject* go = s->gameObject();
        if (go && go->activeInHierarchy() && !go->IsDestroying() && !s->IsDestroying())
            out.push_back(s);
    }
    return out;
}

AudioVoiceState AudioSource::VoiceState() const {
    AudioVoiceState v;
    // While playing, this is the clip that was started, even if the field has since been changed.
    v.clip = playing_ ? playingClip_ : clip;
    v.time = time_;
    v.pitch = Clamped(pitch, 0.0f, kMaxPitch);
    v.volume = Clamped(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.mute = mute;
    v.playing = playing_;
    v.paused = paused_ || (system_ && system_->listenerPaused() && !ignoreListenerPause);
    if (Transform* t = transform()) v.position = t->position();
    v.spatialBlend = Clamped(spatialBlend, 0.0f, 1.0f);
    v.minDistance = Clamped(minDistance, 0.0f, 1e6f);
    // The lower bound is the minimum just clamped, so the range never inverts: minimum 10 with
    // maximum 5 gives 10 for both.
    v.maxDistance = Clamped(maxDistance, v.minDistance, 1e6f);
    v.dopplerLevel = Clamped(dopplerLevel, 0.0f, 5.0f);
    return v;
}

void AudioSource::Advance(float dt, bool held) {
    // Comes before the pause test, so a replaced clip ends even while the source is held.
    if (playing_ && clip != playingClip_) EndMain();
    if (held || paused_) return;
    float step = dt * Clamped(pitch, 0.0f, kMaxPitch);
    if (playing_) {
        float len = playingClip_->length();
        time_ += step;
        if (time_ >= len) {
            if (loop && len > 0) {
                // The overshoot carries into the next round: a 2 s clip at 1.9 moved on by 0.3
                // lands at 0.2. A clip of length 0 takes the other branch, since fmod by 0 is NaN.
                time_ = std::fmod(time_, len);
            } else {
                EndMain();
            }
        }
    }
    if (!oneShots_.empty()) {
        for (OneShot& o : oneShots_)
            o.time += step;
        std::erase_if(oneShots_, [](const OneShot& o) { return o.time >= o.clip->length(); });
    }
}

void AudioSource::EndMain() {
    playing_ = false;
    time_ = 0;
    playingClip_.reset();
    // One-shots ring on; the mixer sees the main clip end in the frame's state.
    if (oneShots_.empty()) {
        // The pause is dropped only once nothing is left to hold; one-shots still waiting under it
        // keep it.
        paused_ = false;
        if (AudioMixer* m = Mixer()) m->Stop(id_);
    }
}

void AudioSource::OnEnable() {
    // Play would restart a source that is already playing from 0, hence the second test.
    if (playOnAwake && !playing_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
