/*
 * Creates one pickup up front and keeps moving and reshowing that same instance. Awake enables the
 * component in timer mode, Start makes the hidden pickup and copies the lane positions, and Update
 * places it.
 */
#include "traffic/SpawnTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "foundation/MapManager.h"
#include "traffic/RoadSetting.h"

using namespace engine;

void SpawnTime::Awake() {
    auto* maps = MapManager::Instance;
    if (maps && maps->currentMap && maps->currentMap->type == Map::Type::Timer) SetEnabled(true);
}

void SpawnTime::Start() {
    if (addTime && *addTime) {
        if (GameObject* pickup = Instantiate(*addTime)) {
            pickup->SetActive(false);
            go = pickup;
        }
    } else {
        Debug::LogWarning("SpawnTime: no add-time pickup authored");
    }
    if (RoadSetting* road = RoadSetting::Instance) roadWay = road->roadWay;
}

void SpawnTime::Update() {
    // The clock keeps running while the pickup is out, so a pickup collected or
    // left behind after 5 s comes back at once.
    timer += Time::deltaTime();
    GameObject* pickup = go.get();
    // A pickup that is still showing is never moved, however far the clock has run.
    if (!pickup || timer <= restartime || pickup->activeSelf()) return;
    const Vec3 here = transform()->position();
    // Only x is drawn from the lanes; height and distance along the road come from this object.
    pos = Vec3{roadWay[Random::Range(0, 4)], here.y, here.z};
    pickup->transform()->SetPosition(pos);
    pickup->SetActive(true);
    timer = 0;
}
