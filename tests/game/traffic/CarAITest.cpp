#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/traffic/TrafficTest.h"
#include "traffic/AIBackTrigger.h"
#include "traffic/AIFrontTrigger.h"
#include "traffic/AISpeedTtigger.h"
#include "traffic/CarAI.h"
#include "traffic/PoolW.h"

using namespace engine;

namespace {

class CarAITest : public TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        AddRoad();
    }
};

float Yaw(const CarAI* car) {
    return car->transform()->eulerAngles().y;
}

}  // namespace

TEST_F(CarAITest, LaneChoiceStaysOnTheCarsSideOnlyOnTheTwoWayRoad) {
    const std::set<Way> all = {Way::One, Way::Two, Way::Three, Way::Foure};
    struct Case {
        Map::Type mode;
        Way from;
        std::set<Way> reachable;
    };
    const Case cases[] = {
        {Map::Type::Two, Way::One, {Way::One, Way::Two}},
        {Map::Type::Two, Way::Two, {Way::One, Way::Two}},
        {Map::Type::Two, Way::Three, {Way::Three, Way::Foure}},
        {Map::Type::Two, Way::Foure, {Way::Three, Way::Foure}},
        {Map::Type::One, Way::One, all},
        {Map::Type::Timer, Way::Foure, all},
        {Map::Type::No, Way::Two, all},
    };
    CarAI* car = TrafficCar({0, 0, 0});
    for (const Case& c : cases) {
        SetMode(c.mode);
        std::set<Way> seen;
        for (int i = 0; i < 200; ++i) {
            car->way = c.from;
            car->RandomWay();
            seen.insert(car->way);
            EXPECT_EQ(car->temp, kLanes[static_cast<int>(car->way)]);
        }
        EXPECT_EQ(seen, c.reachable)
            << "mode " << static_cast<int>(c.mode) << " from lane " << static_cast<int>(c.from);
    }
}

TEST_F(CarAITest, TripSetUpFollowsTheMode) {
    struct Case {
        Map::Type mode;
        bool police;
        Way way;
        float yaw;  // expected yaw after the set-up
        bool changers;
    };
    // The spawner hands every car over at yaw 90 so a kept rotation shows.
    const Case cases[] = {
        {Map::Type::One, true, Way::Two, 90, false},   {Map::Type::Two, false, Way::One, 180, true},
        {Map::Type::Two, false, Way::Two, 180, true},  {Map::Type::Two, false, Way::Three, 0, true},
        {Map::Type::Timer, false, Way::One, 90, true},
    };
    CarAI* car = TrafficCar({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << static_cast<int>(c.mode) << " lane " << static_cast<int>(c.way));
        SetMode(c.mode);
        Session().police = c.police;
        bool sawChanger = false;
        for (int trip = 0; trip < 100; ++trip) {
            car->transform()->SetRotation(Quat::Euler(0, 90, 0));
            car->way = c.way;
            car->BeforeGetObject();
            sawChanger |= car->type == AIType::Chanage;
            ASSERT_NEAR(Yaw(car), c.yaw, 1e-3);
            ASSERT_GE(car->speed, 8.0f);
            ASSERT_LE(car->speed, 18.0f);
            ASSERT_TRUE(car->restimer >= 6 && car->restimer <= 9 &&
                        car->restimer == static_cast<int>(car->restimer))
                << car->restimer;
            ASSERT_EQ(car->timer, 0);
        }
        EXPECT_EQ(sawChanger, c.changers);
    }
}

TEST_F(CarAITest, NewTripDropsALaneChangeCutShortAndAnOldKnock) {
    SetMode(Map::Type::Two);
    CarAI* car = TrafficCar({6, 0, 0}, Way::Foure);
    // Returned to the pool half-way to a lane on the far side of the road.
    car->change = true;
    car->temp = kLanes[0];
    car->rig->velocity = Vec3{0, 0, 15};
    car->BeforeGetObject();
    EXPECT_FALSE(car->change);
    EXPECT_EQ(car->rig->velocity, Vec3::zero());
}

TEST_F(CarAITest, LaneChangeDriftsAlongWorldXAndRearmsOnArrival) {
    SetMode(Map::Type::Two);
    Frames();  // a frame time for the direct steps below
    const float dt = Time::deltaTime();
    // An oncoming car (yaw 180) in lane One, whose side's lanes both sit at x -2.
    CarAI* car = TrafficCar({-3, 0, 50}, Way::One);
    car->roadWay = {-2, -2, 2, 2};
    car->BeforeGetObject();
    car->type = AIType::Chanage;
    car->speed = 10;
    car->timer = car->restimer;

    car->FixedUpdate();
    EXPECT_TRUE(car->change);
    EXPECT_EQ(car->restimer, 10000);
    EXPECT_EQ(car->temp, -2);
    for (int i = 1; i < 60; ++i)
        car->FixedUpdate();
    const Vec3 p = car->transform()->position();
    EXPECT_NEAR(p.x, -3 + 60 * 0.25f * dt, 1e-4);  // towards +x, 0.25 per second
    EXPECT_NEAR(p.z, 50 - 60 * 10 * dt, 1e-3);     // while driving towards -z
    EXPECT_TRUE(car->change);

    // Within 0.2 of the target the change ends in the step that sees it.
    car->transform()->SetPosition({-2.15f, 0, p.z});
    car->FixedUpdate();
    EXPECT_FALSE(car->change);
    EXPECT_EQ(car->timer, 0);
    EXPECT_TRUE(car->restimer == 3 || car->restimer == 4) << car->restimer;
}

TEST_F(CarAITest, ProbesSeeOnlyTheTrafficLayersWithinTen) {
    struct Case {
        int layer;
        float dz;  // obstacle centre along z from the car; its faces are 2 nearer
        bool slow;
        bool fast;
    };
    const Case cases[] = {
        {10, 6, true, false}, {13, -6, false, true},     {2, 9, true, false},
        {0, 6, false, false}, {10, 12.5f, false, false},
    };
    for (const Case& c : cases) {
        CarAI* car = TrafficCar({0, 0, 0});
        GameObject* other = Box("Obstacle", {0, 0, c.dz}, Tag::AI, c.layer, false);
        car->RayHit();
        EXPECT_EQ(car->minSpeed, c.slow) << "layer " << c.layer << " at " << c.dz;
        EXPECT_EQ(car->addSpeed, c.fast) << "layer " << c.layer << " at " << c.dz;
        World::Current()->DestroyImmediate(car->gameObject());
        World::Current()->DestroyImmediate(other);
    }
}

TEST_F(CarAITest, BrakeLightsShowExactlyWhileThePlayerIsInTheRearZone) {
    CarAI* car = TrafficCar({0, 0, 0});
    auto* light = GameObject::Create("RedLight", car->transform());
    light->SetActive(false);
    car->lightRed = light;
    auto* zone = GameObject::Create("Back", car->transform());
    zone->transform()->localPosition = {0, 0, -5};
    zone->AddComponent<BoxCollider>(Vec3{}, Vec3{3, 2, 6}, true);
    zone->AddComponent<AIBackTrigger>();
    GameObject* player = Box("Player", {0, 0, -30}, Tag::Player, kTrafficLayer, true);
    // Another tagged body driving through the zone changes nothing.
    GameObject* other = Box("Other", {0, 0, -5}, Tag::AI, kTrafficLayer, true);

    Frames(2);
    EXPECT_FALSE(light->activeSelf());
    player->transform()->SetPosition({0, 0, -6});
    Frames(2);
    EXPECT_TRUE(light->activeSelf());
    other->SetActive(false);
    Frames(2);
    EXPECT_TRUE(light->activeSelf());
    player->transform()->SetPosition({0, 0, -30});
    Frames(2);
    EXPECT_FALSE(light->activeSelf());

    // Sent back to the pool with the player behind it: the next trip starts dark.
    player->transform()->SetPosition({0, 0, -6});
    Frames(2);
    ASSERT_TRUE(light->activeSelf());
    car->gameObject()->SetActive(false);
    player->transform()->SetPosition({0, 0, -30});
    Frames(2);
    car->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(CarAITest, ZonesChangeSpeedByFourPerSecondPerColliderInside) {
    Frames();
    const float dt = Time::deltaTime();
    CarAI* car = TrafficCar({0, 0, 0});
    // The front zone finds the car on the model's root, the speed zone on its parent.
    auto* nose = GameObject::Create("Nose", car->transform());
    auto* front = GameObject::Create("Front", nose->transform())->AddComponent<AIFrontTrigger>();
    auto* rear = GameObject::Create("Speed", car->transform())->AddComponent<AISpeedTtigger>();
    struct Case {
        const char* tag;
        float front;  // speed change per step inside the front zone, in units of 4·dt
        float rear;
    };
    const Case cases[] = {
        {Tag::AI, -1, 1}, {Tag::Player, -1, 0}, {Tag::Wall, 0, 0}, {Tag::Police, 0, 0}};
    for (const Case& c : cases) {
        Collider* other = Tagged(c.tag);
        car->speed = 10;
        front->OnTriggerStay(other);
        EXPECT_NEAR(car->speed, 10 + c.front * 4 * dt, 1e-5) << c.tag;
        car->speed = 10;
        rear->OnTriggerStay(other);
        EXPECT_NEAR(car->speed, 10 + c.rear * 4 * dt, 1e-5) << c.tag;
    }
}

// A car boxed in ahead brakes down to a stand and no further, whichever of
// its front probe and front zone slows it; it never drives backwards.
TEST_F(CarAITest, SpeedStopsAtZeroUnderEverySlowDown) {
    Frames();
    const float dt = Time::deltaTime();
    CarAI* car = TrafficCar({0, 0, 0});
    auto* nose = GameObject::Create("Nose", car->transform());
    auto* front = GameObject::Create("Front", nose->transform())->AddComponent<AIFrontTrigger>();
    Collider* ahead = Tagged(Tag::AI);
    car->speed = 1.5f * 4 * dt;
    for (int i = 0; i < 5; ++i)
        front->OnTriggerStay(ahead);
    EXPECT_EQ(car->speed, 0.0f);

    // The probe's slow-down, step after step, with the car standing.
    car->minSpeed = true;
    car->addSpeed = false;
    car->speed = 0.5f;
    const float z = car->transform()->position().z;
    for (int i = 0; i < 30; ++i)
        car->FixedUpdate();
    EXPECT_EQ(car->speed, 0.0f);
    EXPECT_GE(car->transform()->position().z, z) << "no step backwards";
    // Speeding up from a stand works as before.
    car->ChangeSpeed(2);
    EXPECT_FLOAT_EQ(car->speed, 2.0f);
}
