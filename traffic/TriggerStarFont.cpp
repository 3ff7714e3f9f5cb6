/*
 * Tracks traffic cars inside the zone and hands itself to the player's car controller, which can
 * then query Check.
 */
#include "traffic/TriggerStarFont.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "foundation/Tag.h"
#include "traffic/PlayerCar.h"

using namespace engine;

void TriggerStarFont::Start() {
    // The zone sits three levels below the car's root, which carries the controller.
    Transform* t = transform();
    // Stops early if the hierarchy is shallower, leaving t null for the check below.
    for (int level = 0; level < 3 && t; ++level)
        t = t->parent();
    PlayerCar* car = t ? t->gameObject()->GetComponent<PlayerCar>() : nullptr;
    if (car)
        car->tsf = this;
    else
        Debug::LogWarning("TriggerStarFont: no car controller three levels up");
}

void TriggerStarFont::OnTriggerEnter(Collider* other) {
    if (other && other->CompareTag(Tag::AI)) cars.emplace_back(other->gameObject());
}

void TriggerStarFont::OnTriggerExit(Collider* other) {
    if (!other || !other->CompareTag(Tag::AI)) return;
    auto it = std::find(cars.begin(), cars.end(), other->gameObject());
    // Erases a single entry: a car that entered with two colliders is listed twice, and after one
    // leaves Check still finds it.
    if (it != cars.end()) cars.erase(it);
}

bool TriggerStarFont::Check(const GameObject* go) const {
    // Refused up front because an entry whose car is gone also yields null and would match.
    if (!go) return false;
    return std::any_of(cars.begin(), cars.end(),
                       [go](const Weak<GameObject>& c) { return c.get() == go; });
}
