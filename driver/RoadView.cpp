#include "driver/RoadView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "foundation/Map.h"
#include "foundation/MapManager.h"
#include "foundation/Tag.h"
#include "session/GameMgr.h"
#include "session/GamePlay.h"
#include "session/InputSystem.h"
#include "session/LineCarControl.h"
#include "traffic/CarAI.h"
#include "traffic/PoliceCar.h"
#include "traffic/PoolW.h"
#include "traffic/RoadSetting.h"
#include "traffic/SpawnCar.h"
#include "traffic/SpawnParent.h"

namespace {
// How often the driver looks again for a time pickup it cannot see.
constexpr float kPickupSearchEvery = 0.5f;
// The most a traffic car's speed changes in a second, by its own rules.
constexpr float kMostChange = 12.0f;
// The most a push or a knock takes a car's progress off its own speed; a car
// back from the pool on a new trip jumps further.
constexpr float kMostPush = 30.0f;
}  // namespace

void RoadView::Reset() {
    seen_ = false;
    seenCars_.clear();
    pickup_.reset();
    cars.clear();
    pickup.reset();
}

RoadView::Seen& RoadView::SeenOf(const CarAI* car) {
    Seen& seen = seenCars_[car];
    if (!seen.collider.get()) {
        seen.collider = car->gameObject()->GetComponent<engine::Collider>();
        seen.looked = false;
    }
    return seen;
}

bool RoadView::Look(float dt) {
    GameMgr* mgr = GameMgr::Instance;
    LineCarControl* car = mgr ? mgr->lineCarControl.get() : nullptr;
    if (!car || !RoadSetting::Instance) return false;
    const Map* map = MapManager::Instance ? MapManager::Instance->currentMap : nullptr;
    twoWay = map && map->type == Map::Type::Two;
    timer = map && map->type == Map::Type::Timer;
    lanes = RoadSetting::Instance->roadWay;

    const engine::Vec3 p = car->transform()->position();
    me.x = p.x;
    me.halfWidth = 1;
    me.zBack = me.zFront = p.z;
    if (engine::Collider* c = car->collider.get()) {
        const engine::Bounds& b = c->bounds();
        me.halfWidth = (b.max.x - b.min.x) / 2;
        me.zBack = b.min.z;
        me.zFront = b.max.z;
    }
    // Progress along the road: in the view from the front the steering wheel
    // changes how far the speed carries the car. It is what the car covers
    // when nothing holds it back; a car or the police car it leans on only
    // hides it until the car pulls out.
    const float steer = InputSystem::inputSystem ? InputSystem::inputSystem->steerInput : 0.0f;
    const float along = mgr->currentCameraParentIndex == 0
                            ? std::acos(std::clamp(steer * 16 / 360 * 6.28f, -1.0f, 1.0f))
                            : 1.0f;
    me.vz = car->speed * along;
    me.vx = seen_ && dt > 0 ? (p.x - lastX_) / dt : 0;
    lastX_ = p.x;
    lastZ_ = p.z;
    seen_ = true;
    if (SpawnParent* row = mgr->spawnParent.get()) {
        spawnAhead = row->transform()->position().z - p.z;
        // Only the two-way road's forecast needs to know when new cars come.
        if (twoWay)
            for (const auto& weak : row->spawnCars)
                if (const SpawnCar* point = weak.get()) {
                    const int lane = static_cast<int>(point->way);
                    if (lane < 0 || lane >= 4) continue;
                    spawns[lane] = {std::max(point->restime - point->timer, 0.0f), point->can};
                }
    }
    mostCars = mgr->aiNum;
    newCarSpeed = mgr->aiSpeed;
    me.speed = car->speed;
    me.topSpeed = car->MaxSpeed / 3.6f;
    me.brake = car->Brake;
    me.fuel = car->Fuel;
    me.acc = car->Acc;
    me.progressPerSpeed = mgr->currentCameraParentIndex == 0 ? 1.5707964f : 1.0f;

    cars.clear();
    auto add = [&](const engine::Collider* c, float vz, float az, float driftX, float headingX,
                   bool police, bool chasing) {
        if (!c || !c->inWorld()) return false;
        const engine::Bounds& b = c->bounds();
        cars.push_back({(b.min.x + b.max.x) / 2, (b.max.x - b.min.x) / 2, b.min.z, b.max.z, vz, az,
                        driftX, headingX, police, chasing});
        return true;
    };
    if (PoolW* pool = PoolW::Instance)
        for (const auto& weak : pool->caraiActive) {
            const CarAI* ai = weak.get();
            if (!ai || !ai->gameObject()->activeInHierarchy()) continue;
            const float facing = ai->transform()->forward().z;
            const float vz = ai->speed * facing;
            const engine::Vec3 at = ai->transform()->position();
            const float x = at.x;
            float drift = 0, heading = x;
            if (ai->type == AIType::Chanage && ai->change) {
                const float dx = ai->temp - x;
                drift = dx > 0.2f ? 0.25f : (dx < -0.2f ? -0.25f : 0.0f);
                heading = ai->temp;
            }
            // Slowing down or speeding up, from the last look (a car back from
            // the pool on a new trip jumps; the clamp keeps that in bounds).
            Seen& seen = SeenOf(ai);
            const float az = seen.looked && dt > 0
                                 ? std::clamp((vz - seen.vz) / dt, -kMostChange, kMostChange)
                                 : 0.0f;
            // On the two-way road, what it covered since the last look: a
            // car pressing on a slower one or on the police car is held back,
            // one they press on or the player's car knocked is carried on.
            float moved = vz;
            if (twoWay && seen.looked && dt > 0 && std::fabs((at.z - seen.z) / dt - vz) < kMostPush)
                moved = (at.z - seen.z) / dt;
            seen.vz = vz;
            seen.z = at.z;
            seen.looked = true;
            if (!add(seen.collider.get(), vz, az, drift, heading, false, false)) continue;
            Car& c = cars.back();
            c.moved = moved;
            c.dir = facing < 0 ? -1.0f : 1.0f;
            c.speed = ai->speed;
            c.changer = ai->type == AIType::Chanage;
            c.changing = ai->change;
            c.changeTimer = ai->timer;
            c.changeAt = ai->restimer;
            c.probe = ai->t;
            c.slowing = ai->minSpeed;
            c.speeding = ai->addSpeed;
        }
    trafficCars = PoolW::Instance ? static_cast<int>(PoolW::Instance->caraiActive.size()) : 0;
    if (GamePlay* play = GamePlay::Instance)
        if (PoliceCar* police = play->policeCar.get();
            police && police->gameObject()->activeInHierarchy()) {
            // Until it leads by its margin it speeds up and darts across to
            // the lane it picked; ahead of that it eases to block.
            if (add(police->gameObject()->GetComponent<engine::Collider>(), police->speed, 0, 0,
                    police->gotoRoad, true, police->transform()->position().z - p.z <= police->d)) {
                Car& c = cars.back();
                c.speed = police->speed;
                c.probe = police->t;
                c.lead = police->d;
            }
        }

    pickup.reset();
    if (timer) {
        engine::GameObject* go = pickup_.get();
        if (go && !go->activeInHierarchy()) go = nullptr;
        if (!go && (pickupSearch_ -= dt) <= 0) {
            pickupSearch_ = kPickupSearchEvery;
            go = engine::GameObject::FindWithTag(Tag::AddTime);
            pickup_ = go;
        }
        if (go) pickup = go->transform()->position();
    }
    return true;
}
