#include "foundation/SetManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/storage/Storage.h"

SetManager::SetManager() {
    Instance = this;
    // A run always starts from the first camera anchor and tilt control,
    // whatever the player chose last time.
    set.SetCameraPoint(engine::Storage::Files().GetInt(Set::STR_CAMERA, 0));
    set.SetCameraPoint(0);
    set.controlType = 0;
}

SetManager::~SetManager() {
    if (Instance == this) Instance = nullptr;
}

void SetManager::AddAudio(engine::AudioSource* source) {
    if (source) audioList.emplace_back(source);
}

void SetManager::SetMetu(bool b) {
    for (auto& source : audioList)
        if (engine::AudioSource* s = source.get()) s->mute = b;
    set.SetMute(b);
    ApplyMute();
}

void SetManager::ApplyMute() const {
    // Sound off is every sound of the game, registered or not (sirens,
    // boosts, chimes, scrapes): the ear itself goes deaf.
    engine::AudioListener::SetVolume(set.mute ? 0.0f : 1.0f);
}

void SetManager::SetUseMirrors(bool b) {
    for (auto& mirror : mirrorList)
        if (engine::GameObject* go = mirror.get()) go->SetActive(b);
}

void SetManager::ResetInstance() {
    delete Instance;
}
