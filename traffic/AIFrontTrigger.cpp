/*
 * Brakes the CarAI on the root object through ChangeSpeed for as long as something tagged as
 * traffic or player stays in the trigger.
 */
#include "traffic/AIFrontTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "foundation/Tag.h"
#include "traffic/CarAI.h"

using namespace engine;

void AIFrontTrigger::Awake() {
    carAI = transform()->root()->gameObject()->GetComponent<CarAI>();
}

void AIFrontTrigger::OnTriggerStay(Collider* other) {
    CarAI* car = carAI.get();
    if (!car || !other) return;
    // Applied per collider: two inside during a 0.02 s step take off 0.16.
    if (other->CompareTag(Tag::AI) || other->CompareTag(Tag::Player))
        car->ChangeSpeed(-4.0f * Time::deltaTime());
}
