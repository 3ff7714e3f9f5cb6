/*
 * Creates one hidden effect under the zone and switches it on and off as tagged colliders enter
 * and leave. If Start could not create it, the weak reference stays empty and both trigger
 * handlers do nothing.
 */
#include "traffic/TriggerStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "foundation/Tag.h"

using namespace engine;

namespace {

// Shared by enter and exit, so whatever can show the effect can also hide it.
bool Touches(const Collider* other) {
    return other && (other->CompareTag(Tag::AI) || other->CompareTag(Tag::Wall) ||
                     other->CompareTag(Tag::Police));
}

}  // namespace

void TriggerStar::Start() {
    if (!effectTemplate || !*effectTemplate) {
        Debug::LogWarning("TriggerStar: no effect template authored");
        return;
    }
    if (GameObject* effect = Instantiate(*effectTemplate, transform())) {
        effect->SetActive(false);
        go = effect;
    }
}

void TriggerStar::OnTriggerEnter(Collider* other) {
    GameObject* effect = go.get();
    if (!effect || !Touches(other)) return;
    if (!effect->activeSelf()) effect->SetActive(true);
    // Set on every matching entry, even when the effect is already showing.
    effect->transform()->SetPosition(transform()->position());
}

void TriggerStar::OnTriggerExit(Collider* other) {
    if (GameObject* effect = go.get(); effect && Touches(other)) effect->SetActive(false);
}
