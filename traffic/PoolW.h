#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
}
class CarAI;

/// The fixed pool of traffic cars of a driving scene: two copies of every
/// traffic model, made once per run and cycled between the road and the pool.
class PoolW : public engine::Component {
public:
    /// The live pool of the scene; set when it wakes.
    static inline PoolW* Instance = nullptr;

    /// The traffic car models, each carrying a CarAI (authored).
    std::vector<engine::PrefabPtr> carai;
    /// Cars on the road, in the order they were taken.
    std::vector<engine::Weak<CarAI>> caraiActive;
    /// Cars waiting in the pool.
    std::vector<engine::Weak<CarAI>> caraiNoActive;

    void Awake() override;
    void OnDestroy() override;

    /// Fills the pool with two hidden copies of every model.
    void Init();
    /// Takes a random waiting car, activates it and returns it; nullptr when
    /// none is waiting.
    CarAI* GetAICar();
    /// Deactivates the object and, when it is a car on the road, returns it to the pool.
    void HideAICar(engine::GameObject* go);
};
