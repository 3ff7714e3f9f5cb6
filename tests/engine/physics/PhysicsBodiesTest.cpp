#include <ostream>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

struct PushCase {
    const char* name;
    BodyKind other;
    Vec3 moverStart;
    Vec3 moverVelocity;
    Vec3 moverEnd;  // after one step
    Vec3 otherEnd;
    Vec3 moverVelocityAfter;
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}
class PushOut : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

}  // namespace

// A dynamic body overlapping a solid box leaves it along the axis of least
// penetration, and loses only the velocity that points into the contact.
TEST_P(PushOut, LeavesAlongTheShallowestAxis) {
    const PushCase& c = GetParam();
    GameObject* mover = Box("mover", c.moverStart, BodyKind::Dynamic);
    mover->GetComponent<Rigidbody>()->velocity = c.moverVelocity;
    GameObject* other = Box("other", {0, 0, 0}, c.other);
    Tick();
    Vec3 m = mover->transform()->position(), o = other->transform()->position();
    Vec3 v = mover->GetComponent<Rigidbody>()->velocity;
    EXPECT_NEAR(m.x, c.moverEnd.x, 1e-4f);
    EXPECT_NEAR(m.y, c.moverEnd.y, 1e-4f);
    EXPECT_NEAR(m.z, c.moverEnd.z, 1e-4f);
    EXPECT_NEAR(o.x, c.otherEnd.x, 1e-4f);
    EXPECT_NEAR(o.z, c.otherEnd.z, 1e-4f);
    EXPECT_NEAR(v.x, c.moverVelocityAfter.x, 1e-4f);
    EXPECT_NEAR(v.z, c.moverVelocityAfter.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PushOut,
    ::testing::Values(
        // Moving at (-5, 0, 3) for 0.02 s from x 1.0 ends 0.1 deep in x: pushed back to 1.0.
        PushCase{"FromStaticAlongX",
                 BodyKind::Static,
                 {1.0f, 0, 0},
                 {-5, 0, 3},
                 {1.0f, 0, 0.06f},
                 {0, 0, 0},
                 {0, 0, 3}},
        PushCase{"FromStaticAlongZ",
                 BodyKind::Static,
                 {0.2f, 0, -0.9f},
                 {0, 0, 0},
                 {0.2f, 0, -1.0f},
                 {0, 0, 0},
                 {0, 0, 0}},
        // Velocity away from the box is kept.
        PushCase{"KeepsVelocityOutOfTheBox",
                 BodyKind::Static,
                 {0.9f, 0, 0},
                 {2, 0, 0},
                 {1.0f, 0, 0},
                 {0, 0, 0},
                 {2, 0, 0}},
        PushCase{"KinematicIsNeverPushed",
                 BodyKind::Kinematic,
                 {0.9f, 0, 0},
                 {0, 0, 0},
                 {1.0f, 0, 0},
                 {0, 0, 0},
                 {0, 0, 0}},
        PushCase{"TwoDynamicSplitTheDepth",
                 BodyKind::Dynamic,
                 {0.9f, 0, 0},
                 {0, 0, 0},
                 {0.95f, 0, 0},
                 {-0.05f, 0, 0},
                 {0, 0, 0}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PhysicsTest, FrozenAxisIsNeverUsedForPushOut) {
    // Deep in x and z, shallow in y: an unconstrained body would be lifted.
    GameObject* car = Box("car", {0.1f, 0.8f, 0.1f}, BodyKind::Dynamic);
    car->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePositionY;
    Box("block", {0, 0, 0});
    Tick();
    Vec3 p = car->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 0.8f);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);  // x and z tie at 0.9; x goes first
}

// A long road of blocks, each with a car overlapping it from the side:
// more solid pairs in one step than the step keeps room for at first. Every
// solid car is pushed out, and a trigger car among them pushes nothing.
TEST_F(PhysicsTest, EveryContactOfACrowdedStepIsPushedOut) {
    std::vector<GameObject*> cars;
    for (int i = 0; i < 150; ++i) {
        const float z = static_cast<float>(i) * 3;
        Box("block" + std::to_string(i), {0, 0, z});
        cars.push_back(Box("car" + std::to_string(i), {0.8f, 0, z}, BodyKind::Dynamic, i % 5 == 0));
    }
    Tick();
    for (int i = 0; i < 150; ++i) {
        const float want = i % 5 == 0 ? 0.8f : 1.0f;
        EXPECT_NEAR(cars[i]->transform()->position().x, want, 1e-4f) << "car " << i;
    }
}

// A car held against a wall (across x) or against a stopped car ahead (along
// z, the sweep's axis) keeps one contact: enter once, then stays, no flicker
// of exits and enters while it rests on the surface.
TEST_F(PhysicsTest, RestingContactStays) {
    struct Setup {
        Vec3 start, push, blockSize, rest;
    };
    for (const Setup& c : {Setup{{2, 0, 0}, {-20, 0, 0}, {2, 2, 40}, {1.5f, 0, 0}},
                           Setup{{0, 0, -3}, {0, 0, 20}, {2, 2, 4}, {0, 0, -2.5f}}}) {
        Engine local(1);
        log.clear();
        GameObject* car = Box("car", c.start, BodyKind::Dynamic);
        Box("block", {0, 0, 0}, BodyKind::Static, false, c.blockSize);
        // One shove: the push-out takes the velocity into the block away, so
        // from then on the car rests on the surface.
        car->GetComponent<Rigidbody>()->velocity = c.push;
        for (int i = 0; i < 10; ++i)
            Tick();
        int enters = 0, exits = 0, stays = 0;
        for (auto& e : log) {
            enters += e == "car.CollisionEnter(block)";
            exits += e == "car.CollisionExit(block)";
            stays += e == "car.CollisionStay(block)";
        }
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 0);
        EXPECT_GE(stays, 8);
        Vec3 p = car->transform()->position();
        EXPECT_NEAR(p.x, c.rest.x, 1e-4f);
        EXPECT_NEAR(p.z, c.rest.z, 1e-4f);
    }
}

TEST_F(PhysicsTest, CollisionCarriesTheOtherSide) {
    struct Keep : Component {
        Collision got;
        void OnCollisionEnter(const Collision& c) override { got = c; }
    };
    GameObject* car = Box("car", {0, 0, 0.9f}, BodyKind::Dynamic);
    car->GetComponent<Rigidbody>()->velocity = {0, 0, -1};
    Keep* k = car->AddComponent<Keep>();
    GameObject* ai = GameObject::Create("ai");
    ai->transform()->localPosition = {0, 0, 0};
    auto* aiBody = ai->AddComponent<Rigidbody>();
    aiBody->velocity = {0, 0, 2};
    GameObject* hull =
        Box("hull", {0, 0, 0}, BodyKind::Static, false, Vec3::one(), ai->transform());
    Tick();
    EXPECT_EQ(k->got.collider, hull->GetComponent<BoxCollider>());
    EXPECT_EQ(k->got.gameObject, hull);
    EXPECT_EQ(k->got.rigidbody, aiBody);
    EXPECT_EQ(k->got.transform, hull->transform());
    EXPECT_FLOAT_EQ(k->got.relativeVelocity.z, -3.0f);  // own minus other's, before the push
}

TEST_F(PhysicsTest, MovementFollowsVelocityDragAndGravityOnlyForDynamicBodies) {
    GameObject* dyn = Box("dyn", {0, 0, 0}, BodyKind::Dynamic);
    GameObject* kin = Box("kin", {10, 0, 0}, BodyKind::Kinematic);
    auto* d = dyn->GetComponent<Rigidbody>();
    auto* k = kin->GetComponent<Rigidbody>();
    d->velocity = k->velocity = {0, 0, 10};
    Tick();
    EXPECT_FLOAT_EQ(dyn->transform()->position().z, 0.2f);
    EXPECT_FLOAT_EQ(kin->transform()->position().z, 0.0f);
    d->drag = 1;
    d->useGravity = true;
    Tick();
    EXPECT_NEAR(d->velocity.z, 10 / 1.02f, 1e-4f);
    EXPECT_LT(d->velocity.y, 0.0f);
    k->MovePosition({10, 0, 5});
    EXPECT_FLOAT_EQ(kin->transform()->position().z, 0.0f);  // applied by the step
    Tick();
    EXPECT_FLOAT_EQ(kin->transform()->position().z, 5.0f);
}

namespace {

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    int mask;
    QueryTriggerInteraction q;
    const char* hit;  // "" for none
    float distance;
};
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}
class Raycasts : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        // Along the lane at x 0: a car on layer 10 at z 10, a car on layer 13 at
        // z 20, a trigger zone on layer 10 at z 5, a wall on layer 2 at z 30.
        Box("near", {0, 0, 10}, BodyKind::Kinematic)->layer = 10;
        Box("far", {0, 0, 20}, BodyKind::Kinematic)->layer = 13;
        Box("zone", {0, 0, 5}, BodyKind::Static, true)->layer = 10;
        Box("wall", {0, 0, 30})->layer = 2;
    }
};
constexpr int kTraffic = 9220;  // layers 2, 10 and 13
constexpr auto kUse = QueryTriggerInteraction::UseGlobal;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr float kInf = Physics::kInfinity;

}  // namespace

TEST_P(Raycasts, ReportTheNearestMatchingCollider) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.q);
    std::string want = c.hit;
    ASSERT_EQ(got, !want.empty());
    if (!got) return;
    EXPECT_EQ(hit.collider->gameObject()->name, want);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    Vec3 dir = c.direction.Normalized();
    EXPECT_NEAR(hit.point.z, c.origin.z + dir.z * c.distance, 1e-4f);
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.q), true);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Raycasts,
    ::testing::Values(
        RayCase{"TriggerIsHitByDefault", {0, 0, 0}, {0, 0, 1}, kInf, kTraffic, kUse, "zone", 4.5f},
        RayCase{
            "TriggersCanBeIgnored", {0, 0, 0}, {0, 0, 1}, kInf, kTraffic, kIgnore, "near", 9.5f},
        RayCase{
            "LengthIsNotNormalised", {0, 0, 0}, {0, 0, 7}, kInf, kTraffic, kIgnore, "near", 9.5f},
        RayCase{"MaskSkipsALayer", {0, 0, 0}, {0, 0, 1}, kInf, 1 << 13, kUse, "far", 19.5f},
        RayCase{"ShortRayMisses", {0, 0, 0}, {0, 0, 1}, 9.4f, kTraffic, kIgnore, "", 0},
        RayCase{
            "RayEndingOnTheFaceHits", {0, 0, 0}, {0, 0, 1}, 9.5f, kTraffic, kIgnore, "near", 9.5f},
        // A car probing from its own position does not see itself.
        RayCase{"OriginInsideIsSkipped", {0, 0, 10}, {0, 0, 1}, 10, kTraffic, kUse, "far", 9.5f},
        RayCase{"BackwardsProbe", {0, 0, 20}, {0, 0, -1}, 10, kTraffic, kUse, "near", 9.5f},
        RayCase{"IgnoreRaycastLayerNeedsToBeAsked",
                {0, 0, 25},
                {0, 0, 1},
                kInf,
                Physics::DefaultRaycastLayers,
                kUse,
                "",
                0},
        RayCase{"IgnoreRaycastLayerInTheMask",
                {0, 0, 25},
                {0, 0, 1},
                kInf,
                kTraffic,
                kUse,
                "wall",
                4.5f},
        RayCase{"NeighbouringLaneMisses", {1.6f, 0, 0}, {0, 0, 1}, kInf, -1, kUse, "", 0},
        RayCase{"ZeroDirectionMisses", {0, 0, 0}, {0, 0, 0}, kInf, -1, kUse, "", 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PhysicsTest, RaycastSeesWhereThingsAreNowAndOnlyWhileInTheWorld) {
    GameObject* car = Box("car", {0, 0, 10}, BodyKind::Kinematic);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, -1));
    car->transform()->localPosition = {0, 0, 50};  // no step in between
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, -1));
    EXPECT_NEAR(hit.distance, 49.5f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
    car->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, -1));
}

TEST_F(PhysicsTest, RaycastAllListsNearestFirst) {
    Box("c", {0, 0, 30});
    Box("a", {0, 0, 10});
    Box("b", {0, 0, 20}, BodyKind::Static, true);
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 25, -1);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject()->name, "a");
    EXPECT_EQ(hits[1].collider->gameObject()->name, "b");
    EXPECT_EQ(
        Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, -1, QueryTriggerInteraction::Ignore).size(),
        2u);
}
