#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "game/session/SessionTest.h"
#include "traffic/CarAI.h"

using engine::Vec3;

TEST_F(SessionTest, CrashCountsOnlyForAHardHitRightInFrontOutsideFreeDriving) {
    struct Case {
        const char* name;
        Map::Type mode;
        float playerSpeed;
        float trafficSpeed;
        float trafficYaw;
        bool inFrontZone;
        bool ends;
    };
    const Case cases[] = {
        {"same way, 1 m/s faster: only a scrape", Map::Type::One, 20, 19, 0, true, false},
        {"same way, more than 1 m/s faster", Map::Type::One, 20, 18.5f, 0, true, true},
        {"hard hit beside the front zone", Map::Type::One, 20, 10, 0, false, false},
        {"oncoming, whatever the speeds", Map::Type::Two, 10, 15, 180, true, true},
        {"oncoming beside the front zone", Map::Type::Two, 10, 15, 180, false, false},
        {"timer mode", Map::Type::Timer, 20, 10, 0, true, true},
        {"free driving never ends", Map::Type::No, 30, 10, 0, true, false},
    };
    StartRun(Map::Type::One);
    LineCarControl* car = Car();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapManager::Instance->currentMap->type = c.mode;
        Mgr().CotinueGame();  // back to driving, car solid again
        Mgr().crashes = 0;

        auto* traffic = engine::GameObject::Create("Traffic");
        traffic->tag = Tag::AI;
        traffic->AddComponent<CarAI>()->speed = c.trafficSpeed;
        traffic->transform()->SetPosition(car->transform()->position() + Vec3(0, 0, 3));
        traffic->transform()->SetEulerAngles(Vec3(0, c.trafficYaw, 0));
        if (c.inFrontZone) car->tsf->cars.emplace_back(traffic);
        car->speed = c.playerSpeed;

        engine::Collision hit;
        hit.gameObject = traffic;
        hit.transform = traffic->transform();
        car->OnCollisionEnter(hit);

        EXPECT_EQ(Mgr().over, c.ends);
        EXPECT_EQ(Mgr().crashes, c.ends ? 1 : 0);
        EXPECT_EQ(Mgr().runEnd, c.ends ? GameMgr::RunEnd::Crash : GameMgr::RunEnd::None);
        // After a counting crash the car passes through everything.
        EXPECT_EQ(car->rigi->isKinematic, c.ends);
        EXPECT_EQ(car->collider->isTrigger, c.ends);

        // A second contact during the crash slide does not end the run again.
        if (c.ends) {
            car->OnCollisionEnter(hit);
            EXPECT_EQ(Mgr().crashes, 1);
        }
    }
}

TEST_F(SessionTest, SpeedHasA28KmhFloorAndIsPinnedAtTopSpeed) {
    struct Case {
        const char* name;
        float motor;
        int brake;
        float from;
    };
    const Case cases[] = {
        {"coasting", 0, 0, 15},
        {"braking", 0, 1, 30},
        {"both pedals", 1, 1, 30},
        {"throttle", 1, 0, 10},
    };
    StartRun(Map::Type::One);
    Mgr().start = true;
    LineCarControl* car = Car();
    InputSystem* input = InputSystem::inputSystem;
    ASSERT_NE(input, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->speed = c.from;
        input->motorInput = c.motor;
        input->handBrake = c.brake;
        Steps(750);
        if (c.motor == 1 && c.brake == 0) {
            EXPECT_FLOAT_EQ(car->speed, car->MaxSpeed * 0.27778f);
            EXPECT_NEAR(car->CurrentSpeed(), car->MaxSpeed, car->MaxSpeed * 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(car->speed, 7.77778f);
        }
    }
}

TEST_F(SessionTest, GearsShiftAtEveryFifthOfTopSpeed) {
    struct Case {
        int gear;
        float fraction;
        int after;
    };
    const Case cases[] = {
        {0, 0.19f, 0}, {0, 0.21f, 1}, {1, 0.39f, 1}, {1, 0.41f, 2},
        {2, 0.39f, 1}, {3, 0.81f, 4}, {4, 0.99f, 4}, {4, 0.79f, 3},
    };
    StartRun(Map::Type::One);
    Mgr().start = true;
    LineCarControl* car = Car();
    car->Acc = 0;         // throttle held without speeding up: the speed stays put
    car->MaxSpeed = 200;  // so that the 28 km/h floor (14 %) stays below the cases
    InputSystem::inputSystem->motorInput = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gear " << c.gear << " at " << c.fraction);
        car->m_GearNum = c.gear;
        car->speed = c.fraction * car->MaxSpeed / 3.6f;
        Steps(1);
        EXPECT_EQ(car->m_GearNum, c.after);
        EXPECT_GE(car->Revs, 0);
        EXPECT_LE(car->Revs, 1);
    }
}

// A crash slides the whole car, wheels and shadow with the body; continuing
// puts it all back, and the next crash slides from the car again instead of
// jumping to where the last slide ended.
TEST_F(SessionTest, ACrashSlidesTheWholeCarAndAContinueStartsTheNextSlideAfresh) {
    StartRun(Map::Type::One);
    Mgr().start = true;
    LineCarControl* car = Car();
    auto crash = [&] {
        auto* traffic = engine::GameObject::Create("Traffic");
        traffic->tag = Tag::AI;
        traffic->AddComponent<CarAI>()->speed = 5;
        traffic->transform()->SetPosition(car->transform()->position() + Vec3(0, 0, 3));
        car->tsf->cars.emplace_back(traffic);
        car->speed = 20;
        engine::Collision hit;
        hit.gameObject = traffic;
        hit.transform = traffic->transform();
        car->OnCollisionEnter(hit);
        ASSERT_TRUE(Mgr().over);
    };
    auto z = [](const engine::Weak<engine::Transform>& t) { return t->localPosition->z; };
    const float wheelHome = z(car->wheelMesh[0]);

    crash();
    Steps(25);
    ASSERT_GT(car->overZ, 5.0f);
    EXPECT_FLOAT_EQ(z(car->Body), -car->overZ);
    for (auto& wheel : car->wheelMesh)
        EXPECT_FLOAT_EQ(z(wheel), wheelHome - car->overZ);
    EXPECT_FLOAT_EQ(z(car->shadow), -car->overZ);

    Mgr().CotinueGame();
    EXPECT_EQ(car->overZ, 0.0f);
    EXPECT_EQ(z(car->Body), 0.0f);
    EXPECT_FLOAT_EQ(z(car->wheelMesh[1]), wheelHome);
    EXPECT_FLOAT_EQ(z(car->shadow), 0.0f);
    Steps(5);
    EXPECT_EQ(z(car->Body), 0.0f) << "driving again, the body stays on the car";

    crash();
    Steps(1);
    EXPECT_NEAR(z(car->Body), -20 * engine::Time::fixedDeltaTime(), 1e-4f)
        << "the second slide starts from the car";
}

// The needles are written only when what they show changes: at a steady
// speed and after every change, and after someone else turned one, both
// show the car's speed and revs.
TEST_F(SessionTest, TheNeedlesShowEveryStepsSpeedAndRevs) {
    StartRun(Map::Type::One);
    Mgr().start = true;
    LineCarControl* car = Car();
    car->Acc = 0;  // throttle held without speeding up: the speed stays put
    car->MaxSpeed = 200;
    InputSystem::inputSystem->motorInput = 1;
    // The session's car has no dashboard: two needles on it do.
    engine::Transform* speedNeedle =
        engine::GameObject::Create("SpeedNeedle", car->transform())->transform();
    engine::Transform* revNeedle =
        engine::GameObject::Create("RevNeedle", car->transform())->transform();
    car->speedPointer = speedNeedle;
    car->gearPointer = revNeedle;
    auto expectShown = [&](const char* when) {
        SCOPED_TRACE(when);
        const float z = car->speedPointerAngleZ + car->speed * 3.6f / car->MaxSpeed * 180;
        EXPECT_LT(engine::Quat::Angle(speedNeedle->localRotation, engine::Quat::Euler(0, 0, z)),
                  0.1f);
        EXPECT_LT(engine::Quat::Angle(revNeedle->localRotation,
                                      engine::Quat::Euler(0, 0, car->gearPoniterAngleZ)),
                  0.1f);
    };
    for (float kmh : {60.0f, 60.0f, 120.0f, 120.0f, 90.0f}) {
        car->speed = kmh / 3.6f;
        Steps(3);
        expectShown("steady");
    }
    speedNeedle->localRotation = engine::Quat::Euler(0, 0, 5);
    revNeedle->localRotation = engine::Quat::Euler(0, 0, 5);
    Steps(1);
    expectShown("turned from elsewhere");
}

// The body eased into its lean and the steering wheel held still are not
// written again, but each goes back to its goal as soon as it, or anything
// it hangs from, is turned from elsewhere.
TEST_F(SessionTest, TheBodyAndTheWheelKeepToTheirGoalsOnceSettled) {
    StartRun(Map::Type::One);
    LineCarControl* car = Car();
    engine::Transform* body = car->Body.get();
    ASSERT_NE(body, nullptr);
    engine::Transform* dash = engine::GameObject::Create("Dash", body)->transform();
    engine::Transform* wheel = engine::GameObject::Create("Wheel", dash)->transform();
    car->steeringWheel = wheel;
    car->wheelControl = false;
    car->isMoto = false;
    auto wheelGoal = [&] {
        return car->transform()->rotation() *
               engine::Quat::Euler(21, car->steery,
                                   -InputSystem::inputSystem->steerInput * car->maxSteerAngle);
    };
    auto near = [](engine::Quat a, engine::Quat b) { return engine::Quat::Angle(a, b) < 0.1f; };

    Steps(300);  // nothing held: the body has settled, the wheel is straight
    const engine::Quat settled = body->localRotation;
    Steps(1);
    EXPECT_TRUE(body->localRotation == settled);
    EXPECT_TRUE(near(wheel->rotation(), wheelGoal()));

    // Knocked out of its lean, the body eases back, and the wheel hanging
    // from it is set again each step (before the body moves on).
    body->localRotation = engine::Quat::Euler(0, 0, 20);
    Steps(1);
    EXPECT_LT(engine::Quat::Angle(body->localRotation, settled), 20.0f);
    Steps(300);
    EXPECT_TRUE(near(body->localRotation, settled));
    EXPECT_TRUE(near(wheel->rotation(), wheelGoal()));

    // Turning what the wheel hangs from, or the wheel itself, is undone.
    dash->localRotation = engine::Quat::Euler(30, 0, 0);
    Steps(1);
    EXPECT_TRUE(near(wheel->rotation(), wheelGoal()));
    wheel->localRotation = engine::Quat::Euler(0, 40, 0);
    Steps(1);
    EXPECT_TRUE(near(wheel->rotation(), wheelGoal()));
}
