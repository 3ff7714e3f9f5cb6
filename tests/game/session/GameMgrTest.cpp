/*
 * Plays runs through the session manager and checks how they tick, end, pay out, continue and
 * restart, along with the boost and the camera. A test first brings the scene up with StartRun or
 * Boot, then writes counters and flags straight into the object Mgr() returns, advances with
 * Steps, and compares the manager, the car, the recorded screen calls and the saved preferences.
 * Endings are reached in three ways: the clock running out, a contact delivered to the car by Hit,
 * or a direct call of CarTimeOver or CarCollisionOver.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/physics/Collision.h"
#include "engine/storage/Storage.h"
#include "game/session/SessionTest.h"
#include "traffic/CarAI.h"

using engine::Vec3;

namespace {

// Matches whole entries, so counting "time over" does not pick up the "time 0" before it. The cast
// gives the expectations a plain int to compare with.
int CountOf(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// A traffic car ahead of the player, listed in the player's front zone, and
// the contact the physics would report for it.
engine::GameObject* TrafficInFront(LineCarControl* car, float speed) {
    auto* go = engine::GameObject::Create("Traffic");
    go->tag = Tag::AI;
    go->AddComponent<CarAI>()->speed = speed;
    // The offset is along world z, not the car's own axes, so this is ahead only while the car
    // faces +z.
    go->transform()->SetPosition(car->transform()->position() + Vec3(0, 0, 3));
    // The contact is built by hand, so the front zone's list has to be filled by hand too; a
    // traffic hit outside that list does not end the run.
    car->tsf->cars.emplace_back(go);
    return go;
}

// Calls the car's handler directly, so the crash has happened by the time this returns and no
// physics step is needed. The other object must exist, as its transform is read here.
void Hit(LineCarControl* car, engine::GameObject* other) {
    engine::Collision c;
    c.gameObject = other;
    c.transform = other->transform();
    car->OnCollisionEnter(c);
}

}  // namespace

TEST_F(SessionTest, TimerRunEndsAfterSixtyClockSecondsAndTheClockThenStands) {
    StartRun(Map::Type::Timer);
    // The limit lies above the expected 3000 steps, so a clock that never runs out fails the test
    // instead of looping forever.
    StepsWhile([] { return !Mgr().runEnded(); }, 4000);
    // Sixty clock seconds are sixty seconds of game time: the fresh engine's
    // 3000 steps of 0.02 s, the first of them run by StartRun.
    EXPECT_EQ(engine::Time::fixedStepCount(), 3000);

    std::vector<int> shown;
    for (int t = 59; t >= 0; --t)
        shown.push_back(t);
    // Sixty entries, 59 down to 0: the starting 60 is not reported as a tick, and a skipped or
    // repeated second would break the match.
    EXPECT_EQ(screens->times, shown);
    // The results open on the step that shows 0.
    ASSERT_GE(screens->journal.size(), 2u);
    EXPECT_EQ(screens->journal[screens->journal.size() - 2], "time 0");
    EXPECT_EQ(screens->journal.back(), "time over");
    EXPECT_EQ(Mgr().runEnd, GameMgr::RunEnd::Time);
    // This flag belongs to crashes. A run that ends on time leaves it false, so runEnded() is the
    // check that covers both endings.
    EXPECT_FALSE(Mgr().over);

    // Nothing here stops game time, yet the ended run must not end (and pay) again.
    Steps(200);
    // 200 steps are four more seconds; a clock still running would have added entries to the
    // sixty.
    EXPECT_EQ(screens->times.size(), 60u);
    EXPECT_EQ(CountOf(screens->journal, "time over"), 1);
    EXPECT_EQ(screens->overs.size(), 1u);
}

TEST_F(SessionTest, OneSecondInABonusVolumeGainsFiveClockSeconds) {
    StartRun(Map::Type::Timer);
    const int before = Mgr().time;
    Mgr().addTime = true;
    // 50 steps of 0.02 s make the one second. The five is read off the clock itself, so it is the
    // net change over that second.
    Steps(50);
    EXPECT_EQ(Mgr().time, before + 5);
    EXPECT_EQ(screens->times.back(), before + 5);
}

TEST_F(SessionTest, BoostRaisesTopSpeedOnceAndGivesItBack) {
    StartRun(Map::Type::One);
    LineCarControl* car = Car();
    const float top = car->MaxSpeed;
    ASSERT_FLOAT_EQ(top, 111);

    // Held until the tank runs dry: the car itself takes the gain back.
    car->Fuel = 3;
    // A press is the flag and then CarFull(true); a release is the same pair with false. The cases
    // below keep that order.
    Mgr().useFull = true;
    Mgr().CarFull(true);
    EXPECT_FLOAT_EQ(car->MaxSpeed, top + 20);
    EXPECT_TRUE(car->flame->activeSelf());
    // At two units a second the 3 units last 1.5 s, and 500 steps are 10 s, so the tank is long
    // dry by the end.
    Steps(500);
    EXPECT_LE(car->Fuel, 0);
    EXPECT_FALSE(car->useFull);
    EXPECT_FALSE(car->flame->activeSelf());
    EXPECT_FLOAT_EQ(car->MaxSpeed, top);
    Mgr().useFull = false;
    Mgr().CarFull(false);
    EXPECT_FLOAT_EQ(car->MaxSpeed, top) << "releasing after the tank ran dry lowers nothing";

    // Released with fuel left: both drains ran, two units a second.
    car->Fuel = 3;
    Mgr().useFull = true;
    Mgr().CarFull(true);
    Steps(25);
    Mgr().useFull = false;
    Mgr().CarFull(false);
    EXPECT_FLOAT_EQ(car->MaxSpeed, top);
    // 25 steps are half a second, which uses one unit of the three. The tolerance leaves room for
    // one step more or less, 0.04 units.
    EXPECT_NEAR(car->Fuel, 2.0f, 0.05f);

    // An empty tank cannot start it.
    car->Fuel = 0;
    Mgr().useFull = true;
    Mgr().CarFull(true);
    EXPECT_FALSE(car->useFull);
    EXPECT_FLOAT_EQ(car->MaxSpeed, top);

    // The session's drain can empty the tank in the step before the car's own
    // step would notice; a release then still gives the gain back.
    car->Fuel = 1;
    Mgr().useFull = true;
    Mgr().CarFull(true);
    // No step runs between press and release, so the car still holds its gain when the release
    // finds the tank below zero.
    car->Fuel = -0.01f;
    Mgr().useFull = false;
    Mgr().CarFull(false);
    EXPECT_FLOAT_EQ(car->MaxSpeed, top) << "a boost must never raise the top speed for good";

    // Two inputs at once (two fingers, mouse and key): one gain, given back once.
    car->Fuel = 3;
    for (int press = 0; press < 2; ++press) {
        Mgr().useFull = true;
        Mgr().CarFull(true);
    }
    // Counting both presses would show top + 40 here, and giving back twice would end at top - 20.
    EXPECT_FLOAT_EQ(car->MaxSpeed, top + 20);
    for (int release = 0; release < 2; ++release) {
        Mgr().useFull = false;
        Mgr().CarFull(false);
    }
    EXPECT_FLOAT_EQ(car->MaxSpeed, top);
}

TEST_F(SessionTest, EndingsRaiseTheModesBestAndPayTheCoins) {
    struct Case {
        Map::Type mode;
        bool timeOut;
        int storedBest;
        int score;
        int best;
    };
    const Case cases[] = {
        {Map::Type::Two, false, 30, 40, 40},
        {Map::Type::One, false, 50, 40, 50},  // a best is never lowered
        {Map::Type::Timer, false, 0, 25, 25},
        {Map::Type::Timer, true, 10, 12, 12},
    };
    // One scene serves all four cases, so the loop has to reset by hand whatever a former case
    // left behind.
    Boot();
    ASSERT_NE(GameMgr::Instance, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new recorder for each case keeps overs at one entry and the journal's last line from
        // this ending.
        screens = std::make_shared<RecordingScreens>();
        Mgr().SetScreens(screens);
        MapManager::Instance->currentMap->type = c.mode;
        const int mode = static_cast<int>(c.mode);
        Player& player = PlayerManager::Instance->player;
        // Each mode keeps its own best, and the enum's number picks both the setter here and the
        // key read back below.
        if (mode == 0) player.SetScore0(c.storedBest);
        if (mode == 1) player.SetScore1(c.storedBest);
        if (mode == 2) player.SetScore2(c.storedBest);
        const int balance = player.Coins();
        // Left at 70 by the case before, it would make this case's 70 coins count as already paid,
        // and the balance would not move.
        Mgr().coinsPaid = 0;  // a run of its own
        Mgr().score = c.score;
        Mgr().coins = 70;
        Mgr().miss = 3;

        if (c.timeOut)
            Mgr().CarTimeOver();
        else
            Mgr().CarCollisionOver(nullptr);

        // The best is read from the live preferences but the coins from the copy on disk, so only
        // the coins are checked as written out by the ending itself.
        EXPECT_EQ(engine::Storage::Prefs().GetInt(Player::ScoreKey(mode)), c.best);
        EXPECT_EQ(PrefsOnDisk().GetInt(Player::STR_COINS), balance + 70)
            << "coins are saved at once";
        ASSERT_EQ(screens->overs.size(), 1u);
        EXPECT_EQ(screens->overs[0].best, c.best);
        EXPECT_EQ(screens->overs[0].coins, 70);
        EXPECT_FLOAT_EQ(screens->overs[0].miss, 3);
        EXPECT_EQ(screens->journal.back(), c.timeOut ? "time over" : "crash over");
        EXPECT_EQ(Mgr().runEnd, c.timeOut ? GameMgr::RunEnd::Time : GameMgr::RunEnd::Crash);
    }
}

TEST_F(SessionTest, ContinueKeepsTheRunAndTheNextEndingPaysOnlyTheNewCoins) {
    StartRun(Map::Type::Two);
    LineCarControl* car = Car();
    Mgr().score = 40;
    Mgr().coins = 28;
    Mgr().miss = 2;
    const int balance = PlayerManager::Instance->player.Coins();

    // 20 against 5 is far beyond the 1 m/s difference that separates a scrape from a crash.
    car->speed = 20;
    Hit(car, TrafficInFront(car, 5));
    ASSERT_TRUE(Mgr().over);
    Steps(10);
    EXPECT_LT(car->Body->localPosition->z, 0) << "the body slides back after the crash";
    engine::Time::SetTimeScale(0);  // as the crash panel does

    Mgr().CotinueGame();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Mgr().over);
    EXPECT_FALSE(Mgr().runEnded());
    EXPECT_EQ(Mgr().crashes, 1);
    EXPECT_EQ(Mgr().score, 40);
    EXPECT_EQ(Mgr().coins, 28);
    EXPECT_EQ(Mgr().miss, 2);
    EXPECT_EQ(car->Body->localPosition, Vec3::zero());
    EXPECT_FALSE(car->rigi->isKinematic);
    EXPECT_FALSE(car->collider->isTrigger);
    EXPECT_TRUE(car->lineCarAudio->source->isPlaying());

    // The crash paid the 28 coins and the continue neither takes them back nor pays them again,
    // although the run's counter still holds them.
    EXPECT_EQ(PlayerManager::Instance->player.Coins(), balance + 28);

    // Five crash-and-continue cycles: the profile gains exactly what the run earned.
    for (int cycle = 0; cycle < 5; ++cycle) {
        // The counter keeps growing, 28, 42, 56 and so on, while each ending pays only the 14
        // added since the last. Paying the full counter every time would give 378 coins in all
        // instead of 98.
        Mgr().coins += 14;
        car->speed = 20;
        Hit(car, TrafficInFront(car, 5 + cycle));
        ASSERT_TRUE(Mgr().over);
        Mgr().CotinueGame();
    }
    EXPECT_EQ(Mgr().crashes, 6);
    EXPECT_EQ(PlayerManager::Instance->player.Coins(), balance + 28 + 5 * 14);
    EXPECT_EQ(PrefsOnDisk().GetInt(Player::STR_COINS), balance + 28 + 5 * 14);
}

TEST_F(SessionTest, RestartReloadsTheSceneAndStartsFromFreshCounters) {
    StartRun(Map::Type::Timer);
    // A weak reference can be asked whether the car still exists after the reload; a raw pointer
    // would dangle.
    engine::Weak<LineCarControl> first = Car();
    Steps(60);
    Mgr().score = 15;
    Mgr().coins = 14;
    Mgr().miss = 1;
    Mgr().CarCollisionOver(nullptr);
    engine::Time::SetTimeScale(0);

    Mgr().StartGame();
    for (int i = 0; i < 5; ++i)
        Engine().Frame(0.01);
    EXPECT_FALSE(first) << "the old scene's car is gone";
    ASSERT_NE(Car(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Play0");
    EXPECT_EQ(Mgr().score, 0);
    EXPECT_EQ(Mgr().coins, 0);
    EXPECT_EQ(Mgr().miss, 0);
    // The five frames add up to 0.05 s, too little for the new clock to lose its first second.
    EXPECT_EQ(Mgr().time, 60);
    EXPECT_EQ(Mgr().crashes, 0);
    EXPECT_FALSE(Mgr().runEnded());
    EXPECT_LT(Mgr().distance, 0.001f);
}

TEST_F(SessionTest, CameraButtonCyclesAnchorsWithTheirBodyTilt) {
    StartRun(Map::Type::One);
    LineCarControl* car = Car();
    EXPECT_FALSE(car->backCamera->activeSelf()) << "mirrors are off by default";
    struct Tilt {
        int index;
        float x, y, z;
    };
    // Position 3 keeps the tilt of the position before it.
    const Tilt presses[] = {{1, 2, 4, 4}, {2, 2, 5, 4}, {3, 2, 5, 4}, {0, 0, 3, 1.5f}};
    // The presses go 1, 2, 3 and back to 0, so the fourth checks that the cycle closes.
    EXPECT_EQ(Mgr().currentCameraParentIndex, 0);
    for (const Tilt& t : presses) {
        Mgr().SetCameraParent();
        EXPECT_EQ(Mgr().currentCameraParentIndex, t.index);
        EXPECT_EQ(Mgr().tran.get(), Mgr().cameraParent[t.index].get());
        EXPECT_FLOAT_EQ(car->bodyRotationX, t.x) << t.index;
        EXPECT_FLOAT_EQ(car->bodyRotationY, t.y) << t.index;
        EXPECT_FLOAT_EQ(car->bodyRotationZ, t.z) << t.index;
    }
    EXPECT_EQ(Mgr().cameraParent[2].get(), GamePlay::Instance->CameraFollow3.get());
}

TEST_F(SessionTest, CameraContainerGlidesIntoTheNewAnchorAndStops) {
    StartRun(Map::Type::One);
    LineCarControl* car = Car();
    engine::Transform* container = car->cameraContnier.get();
    engine::Transform* anchor = car->cameraFollow2.get();
    // Tilting the anchor gives the container a rotation to catch up with as well as a position.
    anchor->localRotation = engine::Quat::Euler(10, 0, 0);
    Steps(20);

    Mgr().SetCameraParent(1);
    // Measured in the car's space, because the car drives on during the step and world positions
    // would differ even with the pose kept.
    const Vec3 before = car->transform()->InverseTransformPoint(container->position());
    Steps(1);
    // The switching step only re-parents, keeping the pose (the car carries both anchors).
    EXPECT_EQ(container->parent(), anchor);
    const Vec3 after = car->transform()->InverseTransformPoint(container->position());
    EXPECT_LT((after - before).Magnitude(), 1e-4f);

    Steps(300);
    EXPECT_LE(container->localPosition->Magnitude(), 0.001f);
    // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 both mean
    // aligned.
    EXPECT_NEAR(std::fabs(engine::Quat::Dot(container->rotation(), anchor->rotation())), 1, 1e-4f);
    // Settled: no more correction.
    const engine::Quat turned = engine::Quat::Euler(0, 30, 0);
    container->localRotation = turned;
    Steps(5);
    // Any correction still running would turn it back towards the anchor, so exact equality shows
    // that nothing was written.
    EXPECT_EQ(container->localRotation, turned);
}

TEST_F(SessionTest, ARunContinuedAsItEndsDrivesOnSolid) {
    StartRun(Map::Type::One);
    LineCarControl* car = Car();
    // The callback continues the run from inside the crash handling, before Hit returns. If the
    // ending froze the car after calling it, the car would stay kinematic and pass through traffic
    // while driving.
    Mgr().onRunEnded = [](GameMgr::RunEnd how) {
        if (how == GameMgr::RunEnd::Crash) Mgr().CotinueGame();
    };
    car->speed = 20;
    Hit(car, TrafficInFront(car, 5));
    EXPECT_EQ(Mgr().crashes, 1);
    EXPECT_FALSE(Mgr().over);
    EXPECT_FALSE(car->rigi->isKinematic);
    EXPECT_FALSE(car->collider->isTrigger);
}
