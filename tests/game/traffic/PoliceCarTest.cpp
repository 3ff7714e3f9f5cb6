#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/session/SessionTest.h"
#include "game/traffic/TrafficTest.h"
#include "session/GamePlay.h"
#include "session/LineCarControl.h"
#include "traffic/PoliceCar.h"

using namespace engine;

namespace {

class PoliceCarTest : public TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        Frames();  // a frame time for the direct steps below
        player = GameObject::Create("Player")->AddComponent<LineCarControl>();
        auto* go = GameObject::Create("Police");
        go->tag = Tag::Police;
        police = go->AddComponent<PoliceCar>();
        police->player = player;
        police->angle = 20;
        police->angleSpeed = 5;
        auto* carrier = GameObject::Create("Roads");
        police->road = carrier->transform();
        for (float x : kLanes) {
            auto* marker = GameObject::Create("Way", carrier->transform());
            marker->transform()->localPosition = {x, 0, 0};
            police->roadWays.emplace_back(marker->transform());
        }
    }

    void Place(Vec3 policePos, Vec3 playerPos, float playerKmh) {
        police->transform()->SetPosition(policePos);
        player->transform()->SetPosition(playerPos);
        player->speed = playerKmh / 3.6f;
    }

    LineCarControl* player = nullptr;
    PoliceCar* police = nullptr;
};

}  // namespace

TEST_F(PoliceCarTest, LaneChoiceTakesTheFarthestHitAndTiesGoLow) {
    struct Case {
        std::array<float, 4> hit;
        int lane;
    };
    const Case cases[] = {
        {{0, 0, 300, 0}, 2},     // empty lanes score 0, so the blocked one wins
        {{0, 0, 0, 0}, 0},       // nothing anywhere
        {{100, 100, 50, 0}, 0},  // a tie keeps the lower lane
        {{0, 50, 80, 80}, 2},   {{10, 20, 30, 999}, 3},
    };
    for (const Case& c : cases) {
        police->hit = c.hit;
        EXPECT_EQ(police->Calu(), c.lane);
        EXPECT_EQ(police->roadId, c.lane);
        EXPECT_EQ(police->gotoRoad, kLanes[c.lane]);
        EXPECT_EQ(police->dis, c.hit[c.lane]);
    }
}

TEST_F(PoliceCarTest, ChasingHeadsForTheLaneWhoseRayReachesFarthest) {
    Place({kLanes[0], 0, 0}, {kLanes[1], 0, 5}, 100);
    // A car 300 ahead in lane 2, on a layer the probes see; the other lanes are open.
    Box("Blocker", {kLanes[2], 0, 300}, Tag::AI, kTrafficLayer, false);
    police->speed = 25;
    while (Time::fixedStepCount() < 20)
        Frames();  // past the first probe
    EXPECT_EQ(police->roadId, 2);
    EXPECT_EQ(police->gotoRoad, kLanes[2]);
    EXPECT_GT(police->hit[2], 280);  // the blocker's near face is at z 298
    EXPECT_LT(police->hit[2], 298);
    EXPECT_EQ(police->hit[0], 0);
    EXPECT_GT(police->transform()->position().x, kLanes[0]);
    EXPECT_EQ(police->steer, 1);
    // The lane markers ride 2 behind the police car (as it stood before its last move).
    EXPECT_NEAR(police->road->position().z, police->transform()->position().z - 2, 1);

    // Within 0.2 of the lane it stops sliding and straightens at once.
    const float dt = Time::deltaTime();
    police->transform()->SetPosition({kLanes[2] + 0.1f, 0, police->transform()->position().z});
    police->FixedUpdate();
    EXPECT_NEAR(police->transform()->position().x, kLanes[2] + 0.1f, 1e-5);
    EXPECT_EQ(police->steer, 0);
    // Chasing gains 5 m/s each second.
    const float before = police->speed;
    police->FixedUpdate();
    EXPECT_NEAR(police->speed, before + 5 * dt, 1e-4);
}

TEST_F(PoliceCarTest, OnceTenAheadItBlocksUntilThePlayerIsLevel) {
    const float dt = Time::deltaTime();
    Place({0, 0, 11}, {0, 0, 0}, 100);
    police->speed = 40;
    police->FixedUpdate();
    const float goal = 100 * 0.277f - 2;
    EXPECT_NEAR(police->speed, 40 + (goal - 40) * dt, 1e-3);
    EXPECT_EQ(police->d, 0);

    // Still ahead, by less than 10: the blocking rule holds.
    Place({0, 0, 5}, {0, 0, 0}, 100);
    const float s = police->speed;
    police->FixedUpdate();
    EXPECT_NEAR(police->speed, s + (goal - s) * dt, 1e-3);
    EXPECT_EQ(police->d, 0);

    // Level with the player: chasing again.
    Place({0, 0, 0}, {0, 0, 0}, 100);
    const float c = police->speed;
    police->FixedUpdate();
    EXPECT_NEAR(police->speed, c + 5 * dt, 1e-4);
    EXPECT_EQ(police->d, 10);
}

TEST_F(PoliceCarTest, BlockingSlidesInFrontOfThePlayer) {
    const float dt = Time::deltaTime();
    struct Case {
        float policeX;
        float dx;  // expected sideways move in one step, as a share of speed·dt
        float steerGoal;
    };
    const Case cases[] = {{kLanes[3], -0.04f, -1}, {kLanes[0], 0.04f, 1}, {0.1f, 0, 0}};
    for (const Case& c : cases) {
        Place({c.policeX, 0, 20}, {0, 0, 0}, 100);
        police->speed = 30;
        police->steer = 0.5f;
        police->FixedUpdate();
        const float moved = police->transform()->position().x - c.policeX;
        EXPECT_NEAR(moved, c.dx * police->speed * dt, 1e-4) << c.policeX;
        EXPECT_NEAR(police->steer, 0.5f + (c.steerGoal - 0.5f) * 2 * dt, 1e-5) << c.policeX;
    }
}

namespace {

class PoliceJoinTest : public SessionTest {};

}  // namespace

TEST_F(PoliceJoinTest, JoinsTwentyBehindTheFirstTimeThePlayerReaches80) {
    Resources::Register("PoliceCar", std::make_shared<Prefab>("PoliceCar", [] {
                            auto* go = GameObject::Create("PoliceCar");
                            go->tag = Tag::Police;
                            go->AddComponent<PoliceCar>();
                            return go;
                        }));
    StartRun(Map::Type::One);
    PoliceCar* police = GamePlay::Instance->policeCar.get();
    ASSERT_NE(police, nullptr);
    EXPECT_FALSE(police->gameObject()->activeSelf());

    Car()->speed = 79 / 3.6f;
    Steps(10);
    EXPECT_FALSE(police->gameObject()->activeSelf());

    Car()->speed = 85 / 3.6f;
    Steps(1);
    ASSERT_TRUE(police->gameObject()->activeSelf());
    EXPECT_EQ(police->player.get(), Car());
    const float behind = police->transform()->position().z - Car()->transform()->position().z;
    EXPECT_NEAR(behind, -20, 1);
    EXPECT_NEAR(police->speed, 25, 1e-3);

    // Behind the player it chases, gaining 5 m/s each second.
    Steps(50);
    EXPECT_NEAR(police->speed, 30, 0.2f);
}
