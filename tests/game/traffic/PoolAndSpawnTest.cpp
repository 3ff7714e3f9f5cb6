/*
 * Drives the car pool and the things that feed from it with hand-made objects, without loading a
 * scene. FilledPool stocks the pool, Point and Due ready a spawn point, and Spawn then moves a car
 * from the pool's caraiNoActive list to caraiActive, while the return trigger moves it back.
 * Several tests call Spawn and OnTriggerEnter directly to check the bookkeeping alone; the
 * occupied-spot test runs frames so that real overlaps produce the callbacks. The pool, the road
 * and the session manager are shared through static instances, so each test builds its own after
 * the base SetUp and the base TearDown clears them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/TrafficTest.h"
#include "traffic/CarAI.h"
#include "traffic/PoolW.h"
#include "traffic/SpawnCar.h"
#include "traffic/SpawnParent.h"
#include "traffic/SpawnTime.h"
#include "traffic/TriggerHideCar.h"

using namespace engine;

namespace {

class PoolAndSpawnTest : public TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        AddRoad();
    }

    /// A pool of `models` traffic models (two cars each), filled.
    static PoolW* FilledPool(int models) {
        auto* pool = GameObject::Create("Pool")->AddComponent<PoolW>();
        // The factory lambda is kept by the prefab and runs after the loop iteration has ended, so
        // it captures name by value; a reference would dangle.
        for (int i = 0; i < models; ++i) {
            const std::string name = "Model" + std::to_string(i);
            pool->carai.push_back(std::make_shared<Prefab>(name, [name] {
                auto* go = GameObject::Create(name);
                go->tag = Tag::AI;
                go->layer = kTrafficLayer;
                go->AddComponent<BoxCollider>(Vec3{}, Vec3{2, 1.5f, 4});
                go->AddComponent<Rigidbody>()->isKinematic = true;
                go->AddComponent<CarAI>();
                return go;
            }));
        }
        // The models must be listed before Init, which turns them into hidden cars, two for each:
        // six models give the 12 entries the first test expects in caraiNoActive.
        pool->Init();
        return pool;
    }

    /// A spawn point (a trigger volume) serving way at pos.
    static SpawnCar* Point(Vec3 pos, Way way, Transform* row = nullptr) {
        auto* go = GameObject::Create("Spawn", row);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>(Vec3{}, Vec3{3, 2, 6}, true);
        auto* point = go->AddComponent<SpawnCar>();
        point->way = way;
        return point;
    }

    /// Makes the point's next attempt due, with its spot clear.
    static void Due(SpawnCar* point) {
        point->can = true;
        // 100 is far beyond the longest wait these tests accept for restime, 5, so the attempt is
        // due whatever wait was drawn before.
        point->timer = 100;
    }
};

}  // namespace

// Follows the cars between the two lists: ten go out and two stay, one comes back to make nine and
// three, and the next attempt makes it ten again. The sum of both lists stays 12 throughout, which
// shows that no car is lost or listed twice.
TEST_F(PoolAndSpawnTest, TheRoadHoldsAtMostTenCarsAndThePoolTakesThemBack) {
    PoolW* pool = FilledPool(6);
    ASSERT_EQ(pool->caraiNoActive.size(), 12u);
    for (auto& car : pool->caraiNoActive)
        EXPECT_FALSE(car->gameObject()->activeSelf());

    SpawnCar* point = Point({2, 0, 100}, Way::Three);
    // No frame runs between the attempts, so the cars may pile up on one spot; Due is needed
    // before each call because an attempt zeroes the timer.
    for (int i = 0; i < 10; ++i) {
        Due(point);
        point->Spawn();
    }
    ASSERT_EQ(pool->caraiActive.size(), 10u);
    // A set of pointers collapses repeats, so a car handed out twice would make it smaller than
    // ten.
    std::set<CarAI*> distinct;
    for (auto& car : pool->caraiActive) {
        distinct.insert(car.get());
        EXPECT_TRUE(car->gameObject()->activeSelf());
        EXPECT_EQ(car->way, Way::Three);
        EXPECT_EQ(car->transform()->position(), (Vec3{2, 0, 100}));
    }
    EXPECT_EQ(distinct.size(), 10u);

    // A full road: the attempt still starts a new wait but places nothing.
    Due(point);
    // Two cars are still free here, so it is the limit of ten that stops the placement and not a
    // lack of cars.
    point->Spawn();
    EXPECT_EQ(pool->caraiActive.size(), 10u);
    EXPECT_EQ(point->timer, 0);
    EXPECT_GE(point->restime, 2.0f);
    EXPECT_LE(point->restime, 5.0f);

    // The return trigger hands a car back at once; the next attempt may draw it again.
    auto* hide = GameObject::Create("Hide")->AddComponent<TriggerHideCar>();
    // The car comes from the middle of the list, so the trigger has to find it there rather than
    // take an end. It joins the back of caraiNoActive.
    CarAI* back = pool->caraiActive[3].get();
    hide->OnTriggerEnter(back->GetComponent<Collider>());
    EXPECT_FALSE(back->gameObject()->activeSelf());
    EXPECT_EQ(pool->caraiActive.size(), 9u);
    ASSERT_EQ(pool->caraiNoActive.size(), 3u);
    EXPECT_EQ(pool->caraiNoActive.back().get(), back);
    Due(point);
    point->Spawn();
    EXPECT_EQ(pool->caraiActive.size(), 10u);

    // Objects that are not cars on the road are only hidden.
    Collider* pickup = Tagged(Tag::AddTime);
    hide->OnTriggerEnter(pickup);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    // This object has the traffic tag but was never handed out by the pool, so hiding it must
    // leave both lists as they are; the sum of 12 below checks that.
    Collider* stray = Tagged(Tag::AI);
    hide->OnTriggerEnter(stray);
    EXPECT_FALSE(stray->gameObject()->activeSelf());
    EXPECT_EQ(pool->caraiActive.size() + pool->caraiNoActive.size(), 12u);
    Collider* wall = Tagged(Tag::Wall);
    hide->OnTriggerEnter(wall);
    EXPECT_TRUE(wall->gameObject()->activeSelf());
}

TEST_F(PoolAndSpawnTest, AnEmptyPoolPlacesNothing) {
    // Two models make four cars, fewer than the ten the road allows.
    PoolW* pool = FilledPool(2);
    SpawnCar* point = Point({2, 0, 100}, Way::Three);
    // The last two of the six attempts meet an empty caraiNoActive; they must neither fail nor add
    // an entry, yet they still restart the wait.
    for (int i = 0; i < 6; ++i) {
        Due(point);
        point->Spawn();
    }
    EXPECT_EQ(pool->caraiActive.size(), 4u);
    EXPECT_TRUE(pool->caraiNoActive.empty());
    EXPECT_EQ(point->timer, 0);
}

// The trigger is 6 long around z 100, so it covers 97 to 103, and both 4-long cars start inside
// it. Moved to z 80 a car covers 78 to 82 and is clear. The spot opens again only when aiList is
// empty, so the first departure changes nothing.
TEST_F(PoolAndSpawnTest, AnOccupiedSpotWaitsForTheLastCarToLeave) {
    auto* row = GameObject::Create("Row");
    SpawnCar* point = Point({2, 0, 100}, Way::Three, row->transform());
    CarAI* a = TrafficCar({2, 0, 100});
    CarAI* b = TrafficCar({2, 0, 101});
    Frames(2);
    EXPECT_FALSE(point->can);
    EXPECT_EQ(point->aiList.size(), 2u);

    a->transform()->SetPosition({2, 0, 80});
    Frames(2);
    EXPECT_FALSE(point->can);
    // A value other than zero, so that the zero read afterwards proves the last departure
    // restarted the wait. The new wait is 1 to 2, shorter than the 2 to 5 drawn after an attempt.
    point->timer = 3;
    b->transform()->SetPosition({2, 0, 80});
    Frames(2);
    EXPECT_TRUE(point->can);
    EXPECT_TRUE(point->aiList.empty());
    EXPECT_EQ(point->timer, 0);
    EXPECT_GE(point->restime, 1.0f);
    EXPECT_LE(point->restime, 2.0f);
}

TEST_F(PoolAndSpawnTest, TheRowRunsEveryPointBeneathIt) {
    PoolW* pool = FilledPool(5);
    GameObject* row = nullptr;
    BuildScope([&] {
        row = GameObject::Create("Row");
        auto* lanes = GameObject::Create("Lanes", row->transform());
        // The points hang below Lanes and not directly below the row, so the count of four shows
        // that SpawnParent also finds deeper descendants. Five models give ten cars, more than the
        // four points need.
        for (int i = 0; i < 4; ++i)
            Point({kLanes[i], 0, 100}, static_cast<Way>(i), lanes->transform());
        row->AddComponent<SpawnParent>();
    });
    auto* parent = row->GetComponent<SpawnParent>();
    ASSERT_EQ(parent->spawnCars.size(), 4u);
    for (auto& p : parent->spawnCars)
        Due(p.get());
    parent->SpawnCar();
    ASSERT_EQ(pool->caraiActive.size(), 4u);
    std::set<Way> ways;
    for (auto& car : pool->caraiActive) {
        ways.insert(car->way);
        EXPECT_EQ(car->transform()->position().x, kLanes[static_cast<int>(car->way)]);
    }
    EXPECT_EQ(ways.size(), 4u);
}

// Runs the same spawner in each mode. It is built disabled, so finding it enabled after the frames
// means that the mode switched it on; in the other modes it must stay off and hold no object.
TEST_F(PoolAndSpawnTest, PickupsComeOnlyInTheTimerMode) {
    auto pickup = std::make_shared<Prefab>("AddTime", [] {
        auto* go = GameObject::Create("AddTime");
        go->tag = Tag::AddTime;
        return go;
    });
    for (Map::Type mode : {Map::Type::One, Map::Type::Two, Map::Type::No, Map::Type::Timer}) {
        SetMode(mode);
        SpawnTime* spawner = nullptr;
        BuildScope([&] {
            auto* go = GameObject::Create("SpawnTime");
            go->transform()->SetPosition({0, 1, 300});
            spawner = go->AddComponent<SpawnTime>();
            spawner->addTime = pickup;
            spawner->SetEnabled(false);
        });
        Frames(6 * 60);  // past the 5 s between placements
        const bool timer = mode == Map::Type::Timer;
        ASSERT_EQ(spawner->enabled(), timer);
        GameObject* shown = spawner->go.get();
        // Checked with an assert because the block below dereferences shown. The pickup takes y 1
        // and z 300 from the spawner, and its x from one of the four lanes.
        ASSERT_EQ(shown != nullptr, timer);
        if (timer) {
            EXPECT_TRUE(shown->activeSelf());
            const Vec3 p = shown->transform()->position();
            EXPECT_NE(std::find(kLanes.begin(), kLanes.end(), p.x), kLanes.end());
            EXPECT_EQ(p.y, 1);
            EXPECT_EQ(p.z, 300);
        }
        // Removed before the next mode is set, so that a spawner from one pass cannot act during
        // another.
        World::Current()->DestroyImmediate(spawner->gameObject());
    }
}
