#include "session/LineCarAudio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/random/Random.h"
#include "engine/storage/Storage.h"
#include "foundation/Set.h"
#include "session/LineCarControl.h"

void LineCarAudio::Awake() {
    lineCarControl = GetComponent<LineCarControl>();
    SetUpEngineAudioSource(m_AudioClip);
}

void LineCarAudio::SetUpEngineAudioSource(engine::AudioClipPtr clip) {
    engine::AudioSource* src = source.get();
    if (!src) return;
    src->clip = std::move(clip);
    src->volume = 1;
    src->loop = true;
    if (src->clip) src->SetTime(engine::Random::Range(0.0f, src->clip->length()));
    // A source still switched off (the car wakes it in a driving scene) is
    // started by the car; the start point chosen above is kept until then.
    if (src->isActiveAndEnabled()) src->Play();
    src->minDistance = 5;
    src->maxDistance = maxRolloffDistance;
    src->dopplerLevel = 0;
    // Read from the store itself, so a car made after the switch was flipped starts muted too.
    if (engine::Storage::Files().GetBool(Set::STR_MUTE, false)) src->mute = true;
}

void LineCarAudio::Update() {
    LineCarControl* car = lineCarControl.get();
    engine::AudioSource* src = source.get();
    if (!car || !src) return;
    pitch = std::min(pitchMax, LineCarControl::ULerp(pitchMin, pitchMax, car->Revs));
    src->pitch = pitch * pitchMultiplier * highPitchMultiplier + p;
}
