#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

/// Keeps one add-time pickup on the road ahead in the timer mode. Authored
/// disabled: it switches itself on only when the chosen mode is Timer.
class SpawnTime : public engine::Component {
public:
    /// The add-time pickup (authored; tagged "AddTime").
    engine::PrefabPtr addTime;
    /// The one pickup instance.
    engine::Weak<engine::GameObject> go;
    /// Seconds between placements.
    float restartime = 5;
    /// Seconds since the last placement.
    float timer = 0;
    /// World x of the lanes, from the road.
    std::array<float, 4> roadWay{};
    /// The last placement position.
    engine::Vec3 pos;

    void Awake() override;
    void Start() override;
    void Update() override;
};
