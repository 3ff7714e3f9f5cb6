/*
 * Speeds up the parent's CarAI while traffic is in the trigger; the player's tag has no effect
 * here.
 */
#include "traffic/AISpeedTtigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "foundation/Tag.h"
#include "traffic/CarAI.h"

using namespace engine;

void AISpeedTtigger::Awake() {
    // Without a parent carAI stays unset, and OnTriggerStay then does nothing.
    if (Transform* parent = transform()->parent())
        carAI = parent->gameObject()->GetComponent<CarAI>();
}

void AISpeedTtigger::OnTriggerStay(Collider* other) {
    CarAI* car = carAI.get();
    if (!car || !other) return;
    if (other->CompareTag(Tag::AI)) car->ChangeSpeed(4.0f * Time::deltaTime());
}
