/*
 * Keeps each traffic car in one of two lists, waiting or active, and moves it between them as it
 * is taken and returned. Init must run before GetAICar can supply anything. Both lists hold weak
 * references, so they are pruned before their entries are used.
 */
#include "traffic/PoolW.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/random/Random.h"
#include "traffic/CarAI.h"

using namespace engine;

namespace {

// Cars only vanish with their scene, but a list must never hand out one that did.
void Prune(std::vector<Weak<CarAI>>& list) {
    std::erase_if(list, [](const Weak<CarAI>& c) { return !c; });
}

}  // namespace

void PoolW::Awake() {
    Instance = this;
}

void PoolW::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PoolW::Init() {
    caraiActive.clear();
    caraiNoActive.clear();
    for (const PrefabPtr& model : carai) {
        if (!model || !*model) {
            Debug::LogWarning("PoolW: empty traffic model skipped");
            continue;
        }
        for (int copy = 0; copy < 2; ++copy) {
            GameObject* go = Instantiate(*model);
            if (!go) continue;
            go->SetActive(false);
            auto* car = go->GetComponent<CarAI>();
            // A copy without a CarAI could not be driven, so it is destroyed instead of being
            // queued.
            if (!car) {
                Debug::LogWarning("PoolW: traffic model '{}' has no CarAI", model->name);
                Destroy(go);
                continue;
            }
            caraiNoActive.emplace_back(car);
        }
    }
}

CarAI* PoolW::GetAICar() {
    Prune(caraiNoActive);
    if (caraiNoActive.empty()) {
        Debug::LogWarning("PoolW: no traffic car waiting");
        return nullptr;
    }
    const int index = Random::Range(0, static_cast<int>(caraiNoActive.size()));
    // Never null here, because the pruning above dropped the dead entries.
    CarAI* car = caraiNoActive[index].get();
    caraiNoActive.erase(caraiNoActive.begin() + index);
    caraiActive.emplace_back(car);
    car->gameObject()->SetActive(true);
    return car;
}

void PoolW::HideAICar(GameObject* go) {
    if (!go) return;
    // Hides the object even if it is not in the active list; a repeated call finds no entry there,
    // so no car is queued twice.
    go->SetActive(false);
    Prune(caraiActive);
    for (std::size_t i = 0; i < caraiActive.size(); ++i) {
        if (caraiActive[i]->gameObject() != go) continue;
        caraiNoActive.push_back(caraiActive[i]);
        caraiActive.erase(caraiActive.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
}
