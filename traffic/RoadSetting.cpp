/*
 * Recycles road segments: each SetNextRoad call shifts the segment at currentRoad by `distance`,
 * then steps the index round the ring.
 */
#include "traffic/RoadSetting.h"

#include "engine/core/Transform.h"

using namespace engine;

void RoadSetting::Awake() {
    Instance = this;
    v = Vec3::zero();
}

void RoadSetting::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RoadSetting::SetNextRoad() {
    const int count = static_cast<int>(roads.size());
    if (count == 0) return;
    if (currentRoad < 0 || currentRoad >= count) currentRoad = 0;

    if (count >= 5) {
        for (auto& road : roads)
            if (road) road->SetActive(true);
        // With five segments and currentRoad 0, segments 0 and 4 are hidden; the next call hides 1
        // and 0, and 4 shows again.
        const int previous = currentRoad == 0 ? count - 1 : currentRoad - 1;
        if (auto* go = roads[currentRoad].get()) go->SetActive(false);
        if (auto* go = roads[previous].get()) go->SetActive(false);
    }

    if (auto* go = roads[currentRoad].get()) {
        Transform* t = go->transform();
        const float z = t->localPosition->z;
        t->localPosition = Vec3{v.x, v.y, b ? z - distance : z + distance};
    }

    currentRoad = (currentRoad + 1) % count;
}
