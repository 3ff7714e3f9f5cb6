#include "traffic/AIBackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/Tag.h"
#include "traffic/CarAI.h"

using namespace engine;

void AIBackTrigger::Awake() {
    carAI = transform()->root()->gameObject()->GetComponent<CarAI>();
}

// A car returned to the pool with the player behind it hears no exit (the
// leaving side is not told), so the lights go off with the zone instead of
// staying lit into the car's next trip.
void AIBackTrigger::OnDisable() {
    if (CarAI* car = carAI.get()) car->RedLight(false);
}

void AIBackTrigger::OnTriggerEnter(Collider* other) {
    CarAI* car = carAI.get();
    if (car && other && other->CompareTag(Tag::Player)) car->RedLight(true);
}

void AIBackTrigger::OnTriggerExit(Collider* other) {
    CarAI* car = carAI.get();
    if (car && other && other->CompareTag(Tag::Player)) car->RedLight(false);
}
