#include "traffic/TriggerScore.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "foundation/ResManager.h"
#include "foundation/Tag.h"
#include "session/GameMgr.h"

using namespace engine;

void TriggerScore::Start() {
    audioSource = GetComponent<AudioSource>();
    if (GameMgr* session = GameMgr::Instance) session->triggerScoreCar = gameObject();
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
    GameMgr* session = GameMgr::Instance;
    if (!session || session->currentSpeed < GameMgr::HighSpeed || session->over) return;
    session->score += 5;
    session->coins += 14;
    session->miss += 1;
    session->UpdateScore();
    if (AudioSource* source = audioSource.get(); source && source->isActiveAndEnabled())
        source->Play();
}
