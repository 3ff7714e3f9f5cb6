/*
 * Reports the near-pass zone to the session and plays a chime when a leaving traffic car earns the
 * award. The session decides on the award; this code only filters by tag and handles the sound.
 */
#include "traffic/TriggerScore.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "foundation/ResManager.h"
#include "foundation/Tag.h"
#include "traffic/TrafficSession.h"

using namespace engine;

void TriggerScore::Start() {
    audioSource = GetComponent<AudioSource>();
    // Registered before the audio checks, so a zone without a source still takes part in scoring.
    TrafficSession::Current().SetTriggerScoreCar(gameObject());
    AudioSource* source = audioSource.get();
    if (!source) {
        Debug::LogWarning("TriggerScore: no audio source on the near-pass zone");
        return;
    }
    AudioClipPtr clip;
    if (ResManager* res = ResManager::Instance)
        clip = res->LoadResource("Audio/CC").As<AudioClip>();
    if (clip)
        source->clip = clip;
    else
        Debug::LogWarning("TriggerScore: sound clip \"Audio/CC\" not found");
}

void TriggerScore::OnTriggerExit(Collider* other) {
    if (!other || !other->CompareTag(Tag::AI)) return;
    // This call makes the award, so it must run even when no sound can play.
    if (!TrafficSession::Current().ScoreNearPass()) return;
    if (AudioSource* source = audioSource.get(); source && source->isActiveAndEnabled())
        source->Play();
}
