/*
 * Sorts what enters by tag: a traffic car goes through the pool, while a pickup is only
 * deactivated, which lets SpawnTime reuse it.
 */
#include "traffic/TriggerHideCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "foundation/Tag.h"
#include "traffic/PoolW.h"

using namespace engine;

void TriggerHideCar::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (other->CompareTag(Tag::AI)) {
        if (PoolW* pool = PoolW::Instance) pool->HideAICar(other->gameObject());
    } else if (other->CompareTag(Tag::AddTime)) {
        other->gameObject()->SetActive(false);
    }
}
