/*
 * Forwards the static volume and pause, and the enabling of each listener, to the current
 * AudioSystem, which holds that state. With no current system the setters do nothing and the
 * getters answer full volume, not paused.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioListener::~AudioListener() {
    // Does nothing when OnDisable has already taken the listener off the list.
    if (AudioSystem* a = AudioSystem::Current()) a->RemoveListener(this);
}

float AudioListener::volume() {
    AudioSystem* a = AudioSystem::Current();
    return a ? a->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float v) {
    if (AudioSystem* a = AudioSystem::Current()) a->SetListenerVolume(v);
}

bool AudioListener::pause() {
    AudioSystem* a = AudioSystem::Current();
    return a && a->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* a = AudioSystem::Current()) a->SetListenerPaused(paused);
}

void AudioListener::OnEnable() {
    if (AudioSystem* a = AudioSystem::Current()) a->AddListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* a = AudioSystem::Current()) a->RemoveListener(this);
}

}  // namespace engine
