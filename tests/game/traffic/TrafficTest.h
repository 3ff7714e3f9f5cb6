#pragma once
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/MapManager.h"
#include "foundation/ResManager.h"
#include "foundation/Tag.h"
#include "game/support/GameTest.h"
#include "session/GameMgr.h"
#include "traffic/CarAI.h"
#include "traffic/PoolW.h"
#include "traffic/RoadSetting.h"

/// A driving scene's managers without the scene: maps, the session manager
/// and the resource cache, and helpers that build the traffic's objects by hand.
class TrafficTest : public GameTest {
protected:
    /// Lane x positions used by every test road.
    static constexpr std::array<float, 4> kLanes = {-6, -2, 2, 6};
    /// A layer the traffic probes see, and one they do not.
    static constexpr int kTrafficLayer = 10;
    static constexpr int kOtherLayer = 0;

    void SetUp() override {
        GameTest::SetUp();
        new MapManager();
        GameMgr::CreateIfMissing();
        new ResManager();
    }
    void TearDown() override {
        GameTest::TearDown();
        GameMgr::ResetInstance();
        PoolW::Instance = nullptr;
        RoadSetting::Instance = nullptr;
    }

    static GameMgr& Session() { return *GameMgr::Instance; }
    static void SetMode(Map::Type type) { MapManager::Instance->currentMap->type = type; }

    static RoadSetting* AddRoad() {
        auto* road = engine::GameObject::Create("Road")->AddComponent<RoadSetting>();
        road->roadWay = kLanes;
        return road;
    }

    /// A solid box on a layer; with a body it reports contacts and triggers.
    static engine::GameObject* Box(const char* name, engine::Vec3 pos, const char* tag, int layer,
                                   bool body, engine::Vec3 size = {2, 1.5f, 4}) {
        auto* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->layer = layer;
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::BoxCollider>(engine::Vec3{}, size);
        if (body) go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return go;
    }

    /// A bare traffic car (tag "AI", a body, a collider, the CarAI) at pos.
    static CarAI* TrafficCar(engine::Vec3 pos, Way way = Way::One) {
        auto* car = Box("Traffic", pos, Tag::AI, kTrafficLayer, true)->AddComponent<CarAI>();
        car->way = way;
        return car;
    }

    /// A collider carrying tag, for handing to trigger callbacks directly.
    static engine::Collider* Tagged(const char* tag) {
        return Box(tag, {0, 0, -1000}, tag, kOtherLayer, false)->GetComponent<engine::Collider>();
    }
};
