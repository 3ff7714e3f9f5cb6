/*
 * Lets only a collider tagged as the player advance the road, and needs a live RoadSetting.
 */
#include "traffic/TriggerNextRoad.h"

#include "engine/physics/Collider.h"
#include "foundation/Tag.h"
#include "traffic/RoadSetting.h"

void TriggerNextRoad::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(Tag::Player)) return;
    if (RoadSetting* road = RoadSetting::Instance) road->SetNextRoad();
}
