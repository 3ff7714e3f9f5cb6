/*
 * Puts pooled traffic cars on the road at this object's position, at random intervals and only
 * while its trigger zone is clear. Spawn advances the timer itself, so it is meant to be called
 * once per frame.
 */
#include "traffic/SpawnCar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "foundation/Tag.h"
#include "traffic/CarAI.h"
#include "traffic/PoolW.h"
#include "traffic/TrafficSession.h"

using namespace engine;

void SpawnCar::Awake() {
    restime = Random::Range(2.0f, 3.0f);
}

void SpawnCar::Spawn() {
    timer += Time::deltaTime();
    if (!(timer > restime && can)) return;

    PoolW* pool = PoolW::Instance;
    if (pool && static_cast<int>(pool->caraiActive.size()) < TrafficSession::Current().AiNum()) {
        if (CarAI* car = pool->GetAICar()) {
            Transform* t = car->transform();
            t->SetPosition(transform()->position());
            t->SetRotation(transform()->rotation());
            // The lane must be set before BeforeGetObject, which reads it to turn the car on a
            // two-way road, replacing the rotation copied above.
            car->way = way;
            car->BeforeGetObject();
        }
    }
    // Even a full road waits a fresh interval before the next try.
    timer = 0;
    restime = Random::Range(2.0f, 5.0f);
}

void SpawnCar::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag(Tag::AI)) return;
    can = false;
    aiList.emplace_back(other->gameObject());
}

void SpawnCar::OnTriggerExit(Collider* other) {
    if (!other || !other->CompareTag(Tag::AI)) return;
    auto it = std::find(aiList.begin(), aiList.end(), other->gameObject());
    // Removes one entry per exit, so a car that entered with two colliders blocks the zone until
    // both have left.
    if (it != aiList.end()) aiList.erase(it);
    std::erase_if(aiList, [](const Weak<GameObject>& go) { return !go; });
    if (aiList.empty()) {
        timer = 0;
        can = true;
        restime = Random::Range(1.0f, 2.0f);
    }
}
