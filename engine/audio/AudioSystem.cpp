/*
 * Holds the list of sources and listeners, the master volume and the global pause, and stands
 * between them and one mixer, with a null mixer as the fallback. Sources enter and leave the list
 * from their constructor and destructor. Update moves each sounding source's clock on first, then
 * removes finished throwaway objects, and sends the mixer the resulting states with the listener
 * last.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

AudioSystem::~AudioSystem() {
    // Sources that outlive the system (none in a normal teardown) must not call back.
    for (AudioSource* s : sources_)
        s->system_ = nullptr;
}

void AudioSystem::SetMixer(AudioMixer* mixer) {
    AudioMixer* next = mixer ? mixer : &nullMixer_;
    // Going on with the same mixer would drop every voice and start it again.
    if (next == mixer_) return;
    for (AudioSource* s : sources_)
        mixer_->SourceDestroyed(s->id_);
    mixer_ = next;
    for (AudioSource* s : sources_) {
        mixer_->SourceCreated(s->id_);
        // A playing main clip resumes in the new mixer at its current position, because VoiceState
        // carries the time.
        if (s->playing_) mixer_->Play(s->id_, s->VoiceState());
    }
}

AudioSourceId AudioSystem::Register(AudioSource* s) {
    sources_.push_back(s);
    AudioSourceId id = nextId_++;
    // Sent from within the source's constructor, so the mixer knows the id before any Play for it.
    mixer_->SourceCreated(id);
    return id;
}

void AudioSystem::Unregister(AudioSource* s) {
    auto it = std::find(sources_.begin(), sources_.end(), s);
    if (it == sources_.end()) return;
    sources_.erase(it);
    mixer_->SourceDestroyed(s->id_);
}

void AudioSystem::AddListener(AudioListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void AudioSystem::RemoveListener(AudioListener* l) {
    std::erase(listeners_, l);
}

void AudioSystem::SetListenerVolume(float v) {
    // NaN is tested first because std::clamp would pass it through.
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

AudioListenerState AudioSystem::ListenerState() const {
    AudioListenerState st;
    st.volume = volume_;
    st.paused = paused_;
    if (AudioListener* l = listener()) {
        st.present = true;
        st.position = l->transform()->position();
        st.rotation = l->transform()->rotation();
    }
    return st;
}

// A negative or NaN unscaledDt counts as 0, so play positions never run backwards.
void AudioSystem::Update(float dt, float unscaledDt) {
    // Sound runs on the unscaled clock: dt (game time) is deliberately unused.
    float step = unscaledDt > 0 ? unscaledDt : 0.0f;
    const bool follows = mixer_->FollowsSources();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        if (!s->gameObject()) continue;
        // A source with nothing sounding has no clock to advance (most of
        // them, most frames: the horn, the boost, the one-shot voices).
        if (s->playing_ || !s->oneShots_.empty())
            s->Advance(step, paused_ && !s->ignoreListenerPause);
        // Tested after Advance, so the object is destroyed in the same update in which its clip
        // ends. The IsDestroying tests keep Destroy from being called again on an object already
        // on its way out.
        if (s->destroyWhenDone_ && !s->playing_ && s->oneShots_.empty() && !s->IsDestroying()) {
            GameObject* go = s->gameObject();
            if (!go->IsDestroying()) Destroy(go);
        }
        if (follows) mixer_->UpdateSource(s->id_, s->VoiceState());
    }
    if (follows) mixer_->UpdateListener(ListenerState());
}

}  // namespace engine
