#include <algorithm>
#include <functional>
#include <ostream>
#include <set>

#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;

namespace {

using Log = std::vector<std::string>;

struct RuleCase {
    const char* name;
    BodyKind aBody;
    bool aTrigger;
    BodyKind bBody;
    bool bTrigger;
    const char* expected;  // "Trigger", "Collision" or "" for no event
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class EventRules : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {};

}  // namespace

// Which overlapping pairs report, and as what. Both sides hear about the other.
TEST_P(EventRules, OverlapReportsAsAStandardEngineWould) {
    const RuleCase& c = GetParam();
    Box("a", {0, 0, 0}, c.aBody, c.aTrigger);
    Box("b", {0.5f, 0, 0.5f}, c.bBody, c.bTrigger);
    std::string kind = c.expected;
    Log want;
    if (!kind.empty()) want = {"a." + kind + "Enter(b)", "b." + kind + "Enter(a)"};
    EXPECT_EQ(TickLog(), want);
    if (!kind.empty()) want = {"a." + kind + "Stay(b)", "b." + kind + "Stay(a)"};
    EXPECT_EQ(TickLog(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, EventRules,
    ::testing::Values(RuleCase{"StaticSolidStaticTrigger", BodyKind::Static, false,
                               BodyKind::Static, true, ""},
                      RuleCase{"KinematicSolidStaticSolid", BodyKind::Kinematic, false,
                               BodyKind::Static, false, ""},
                      RuleCase{"KinematicSolidKinematicSolid", BodyKind::Kinematic, false,
                               BodyKind::Kinematic, false, ""},
                      RuleCase{"KinematicSolidStaticTrigger", BodyKind::Kinematic, false,
                               BodyKind::Static, true, "Trigger"},
                      RuleCase{"KinematicTriggerStaticSolid", BodyKind::Kinematic, true,
                               BodyKind::Static, false, "Trigger"},
                      RuleCase{"KinematicTriggerKinematicTrigger", BodyKind::Kinematic, true,
                               BodyKind::Kinematic, true, "Trigger"},
                      RuleCase{"DynamicTriggerDynamicSolid", BodyKind::Dynamic, true,
                               BodyKind::Dynamic, false, "Trigger"},
                      RuleCase{"DynamicSolidStaticSolid", BodyKind::Dynamic, false,
                               BodyKind::Static, false, "Collision"},
                      RuleCase{"DynamicSolidKinematicSolid", BodyKind::Dynamic, false,
                               BodyKind::Kinematic, false, "Collision"},
                      RuleCase{"DynamicSolidDynamicSolid", BodyKind::Dynamic, false,
                               BodyKind::Dynamic, false, "Collision"}),
    [](const auto& tp) { return std::string(tp.param.name); });

namespace {
struct PassCase {
    const char* name;
    BodyKind zoneBody;
    bool zoneTrigger;
    const char* kind;
};
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}
class PassThrough : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};
}  // namespace

// A kinematic car carried through a zone by its transform: enter once, stay
// while inside, exit once, then silence.
TEST_P(PassThrough, EnterStayExitFollowTheOverlap) {
    const PassCase& c = GetParam();
    GameObject* car = Box("car", {0, 0, -3}, BodyKind::Kinematic, std::string(c.kind) == "Trigger");
    Box("zone", {0, 0, 0}, c.zoneBody, c.zoneTrigger, {4, 1, 2});
    // A solid pair needs a dynamic side; a dynamic zone with no velocity stays put
    // only if nothing pushes it, so give it a frozen position.
    if (auto* rb = GameObject::Find("zone")->GetComponent<Rigidbody>())
        rb->constraints = RigidbodyConstraints::FreezePosition;
    std::string k = c.kind;
    EXPECT_EQ(TickLog(), Log{});
    car->transform()->localPosition = {0, 0, -1.2f};
    EXPECT_EQ(TickLog(), (Log{"car." + k + "Enter(zone)", "zone." + k + "Enter(car)"}));
    car->transform()->localPosition = {0, 0, 0};
    EXPECT_EQ(TickLog(), (Log{"car." + k + "Stay(zone)", "zone." + k + "Stay(car)"}));
    car->transform()->localPosition = {0, 0, 3};
    EXPECT_EQ(TickLog(), (Log{"car." + k + "Exit(zone)", "zone." + k + "Exit(car)"}));
    EXPECT_EQ(TickLog(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PassThrough,
    ::testing::Values(PassCase{"TriggerZone", BodyKind::Static, true, "Trigger"},
                      PassCase{"SolidDynamicBlock", BodyKind::Dynamic, false, "Collision"}),
    [](const auto& tp) { return std::string(tp.param.name); });

namespace {
enum class Leave { Deactivate, DeactivateParent, DisableCollider, Destroy, DestroyCollider };
struct LeaveCase {
    const char* name;
    Leave how;
    bool zoneLeaves;  // false: the car leaves
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}
class LeavingTheWorld : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};
}  // namespace

// A pair that ends because one side left the world reports its exit to the
// other side at once, while the leaver still exists; the leaver hears nothing,
// and nothing more arrives on later steps.
TEST_P(LeavingTheWorld, OtherSideHearsTheExitAtOnce) {
    const LeaveCase& c = GetParam();
    GameObject* holder = GameObject::Create("holder");
    GameObject* car = Box("car", {0, 0, 0}, BodyKind::Kinematic, false, Vec3::one(),
                          c.zoneLeaves ? nullptr : holder->transform());
    GameObject* zone = Box("zone", {0, 0, 0}, BodyKind::Static, true, {3, 1, 3},
                           c.zoneLeaves ? holder->transform() : nullptr);
    Tick();
    GameObject* leaver = c.zoneLeaves ? zone : car;
    std::string stayer = c.zoneLeaves ? "car" : "zone";
    std::string gone = leaver->name;
    log.clear();
    switch (c.how) {
        case Leave::Deactivate:
            leaver->SetActive(false);
            break;
        case Leave::DeactivateParent:
            holder->SetActive(false);
            break;
        case Leave::DisableCollider:
            leaver->GetComponent<BoxCollider>()->SetEnabled(false);
            break;
        case Leave::Destroy:
            Destroy(leaver);
            engine.Frame(0.001);  // no fixed step due; the destroy happens at the frame's end
            break;
        case Leave::DestroyCollider:
            Destroy(leaver->GetComponent<BoxCollider>());
            engine.Frame(0.001);
            break;
    }
    EXPECT_EQ(log, (Log{stayer + ".TriggerExit(" + gone + ")"}));
    EXPECT_EQ(world().pairCount(), 0u);  // the ended pair is forgotten, not only silent
    EXPECT_EQ(TickLog(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingTheWorld,
    ::testing::Values(LeaveCase{"CarDeactivated", Leave::Deactivate, false},
                      LeaveCase{"CarParentDeactivated", Leave::DeactivateParent, false},
                      LeaveCase{"CarColliderDisabled", Leave::DisableCollider, false},
                      LeaveCase{"CarDestroyed", Leave::Destroy, false},
                      LeaveCase{"CarColliderDestroyed", Leave::DestroyCollider, false},
                      LeaveCase{"ZoneDeactivated", Leave::Deactivate, true},
                      LeaveCase{"ZoneDestroyed", Leave::Destroy, true}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PhysicsTest, ReactivatedColliderEntersAgain) {
    GameObject* car = Box("car", {0, 0, 0}, BodyKind::Kinematic);
    Box("zone", {0, 0, 0}, BodyKind::Static, true);
    Tick();
    car->SetActive(false);
    EXPECT_EQ(TickLog(), Log{});
    EXPECT_EQ(world().pairCount(), 0u);
    car->SetActive(true);
    Log got = TickLog();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"car.TriggerEnter(zone)", "zone.TriggerEnter(car)"}));
    EXPECT_EQ(world().pairCount(), 1u);
}

// The car's collider sits on a child; the car's own object (with the body)
// hears the events too, and the other side is told about the child collider.
// Colliders of one body never pair with each other.
TEST_F(PhysicsTest, ChildCollidersReportToTheBodysObject) {
    GameObject* car = GameObject::Create("car");
    car->AddComponent<Rigidbody>()->isKinematic = true;
    car->AddComponent<Recorder>(&log);
    Box("hull", {0, 0, 0}, BodyKind::Static, false, Vec3::one(), car->transform());
    Box("front", {0, 0, 0.5f}, BodyKind::Static, true, Vec3::one(), car->transform());
    Box("zone", {0, 0, 5}, BodyKind::Static, true, {2, 2, 2});
    EXPECT_EQ(TickLog(), Log{});
    car->transform()->localPosition = {0, 0, 4.6f};  // hull reaches the zone, front too
    Log got = TickLog();
    std::sort(got.begin(), got.end());
    Log want = {"car.TriggerEnter(zone)",  "car.TriggerEnter(zone)",   "front.TriggerEnter(zone)",
                "hull.TriggerEnter(zone)", "zone.TriggerEnter(front)", "zone.TriggerEnter(hull)"};
    EXPECT_EQ(got, want);
}

// The crash: inside its contact callback the player's car turns kinematic and
// its collider a trigger. The contact ends (both sides hear the exit) and a
// trigger overlap begins; no push-out from then on.
TEST_F(PhysicsTest, TurningTriggerInsideACallbackSwapsContactForTrigger) {
    struct Crash : Component {
        void OnCollisionEnter(const Collision& c) override {
            if (!c.gameObject->CompareTag("AI")) return;
            GetComponent<Rigidbody>()->isKinematic = true;
            GetComponent<BoxCollider>()->isTrigger = true;
        }
    };
    GameObject* player = Box("player", {0, 0, 0}, BodyKind::Dynamic);
    player->AddComponent<Crash>();
    GameObject* ai = Box("ai", {0, 0, 0.8f}, BodyKind::Dynamic);
    ai->tag = "AI";
    EXPECT_EQ(TickLog(), (Log{"player.CollisionEnter(ai)", "ai.CollisionEnter(player)"}));
    // The push-out separated them along z; bring them back together.
    player->transform()->localPosition = {0, 0, 0};
    ai->transform()->localPosition = {0, 0, 0.8f};
    EXPECT_EQ(TickLog(), (Log{"player.CollisionExit(ai)", "ai.CollisionExit(player)",
                              "player.TriggerEnter(ai)", "ai.TriggerEnter(player)"}));
    EXPECT_FLOAT_EQ(ai->transform()->position().z, 0.8f);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherReportNorPush) {
    GameObject* a = Box("a", {0, 0, 0}, BodyKind::Dynamic);
    GameObject* b = Box("b", {0.5f, 0, 0}, BodyKind::Dynamic);
    Box("zone", {0, 0, 0}, BodyKind::Static, true, {4, 4, 4})->layer = 13;
    a->layer = 10;
    b->layer = 13;
    Physics::IgnoreLayerCollision(10, 13);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 10));
    Log got = TickLog();
    EXPECT_EQ(got, (Log{"b.TriggerEnter(zone)", "zone.TriggerEnter(b)"}));
    EXPECT_FLOAT_EQ(a->transform()->position().x, 0.0f);
    Physics::IgnoreLayerCollision(10, 13, false);
    got = TickLog();
    EXPECT_NE(std::find(got.begin(), got.end(), "a.CollisionEnter(b)"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "a.TriggerEnter(zone)"), got.end());
}

namespace {
// Keeps the objects inside it, as a spawn point keeps its traffic cars.
struct Occupancy : Component {
    std::multiset<const GameObject*> inside;
    void OnTriggerEnter(Collider* o) override { inside.insert(o->gameObject()); }
    void OnTriggerExit(Collider* o) override {
        auto it = inside.find(o->gameObject());
        ASSERT_NE(it, inside.end()) << "exit without enter from " << o->gameObject()->name;
        inside.erase(it);
    }
};
// Sends every car it touches away, as the return trigger behind the player does.
struct Hider : Component {
    bool destroy = false;
    void OnTriggerEnter(Collider* o) override {
        if (destroy)
            Destroy(o->gameObject());
        else
            o->gameObject()->SetActive(false);
    }
};
}  // namespace

// Cars overlap a return trigger and several occupancy zones in the same step,
// so the callbacks that remove cars run while later events for those cars are
// still queued. No list may keep a car that left, and nothing may be told
// twice or about an object that is gone.
TEST_F(PhysicsTest, RemovingCarsInsideCallbacksKeepsListsTrue) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        std::vector<Occupancy*> zones;
        std::vector<Weak<GameObject>> made;
        for (int z = 0; z < 3; ++z) {
            GameObject* zone = GameObject::Create("zone" + std::to_string(z));
            zone->transform()->localPosition = {0, 0, static_cast<float>(z)};
            zone->AddComponent<BoxCollider>(Vec3{}, Vec3{10, 2, 3}, true);
            zones.push_back(zone->AddComponent<Occupancy>());
            made.push_back(zone);
        }
        std::vector<GameObject*> cars;
        for (int i = 0; i < 6; ++i) {
            GameObject* car =
                Box("car" + std::to_string(i), {i - 2.5f, 0, -10}, BodyKind::Kinematic);
            cars.push_back(car);
            made.push_back(car);
        }
        GameObject* hider = GameObject::Create("hider");
        hider->transform()->localPosition = {0, 0, 1};
        // Along z the hider starts after zone0 and before zone1 and zone2, so
        // zone0 hears its enter before the hider acts and the others after.
        hider->AddComponent<BoxCollider>(Vec3{}, Vec3{10, 2, 3.2f}, true);
        hider->AddComponent<Hider>()->destroy = destroy;
        made.push_back(hider);
        Tick();
        // Everything arrives in one step: the zones and the hider all at once.
        for (auto* car : cars) {
            Transform* t = car->transform();
            t->localPosition = Vec3{t->localPosition->x, t->localPosition->y, 1};
        }
        engine.Frame(1.0 / 50);
        engine.Frame(1.0 / 50);
        for (auto* z : zones)
            EXPECT_TRUE(z->inside.empty());
        EXPECT_EQ(world().pairCount(), 0u);
        for (auto& g : made)
            if (g) Destroy(g.get());
        engine.Frame(0.001);
    }
}

// The sweep must find exactly the overlapping pairs, however the boxes are
// spread and however they move between steps (long boxes, small drifts that
// reorder the sweep, jumps across the whole road), and each pair must be new,
// lasting or ended exactly as the overlaps say.
TEST_F(PhysicsTest, SweepFindsExactlyTheOverlappingPairs) {
    using PairSet = std::set<std::pair<std::string, std::string>>;
    struct Pairs : Component {
        PairSet* enter;
        PairSet* stay;
        PairSet* exit;
        Pairs(PairSet* e, PairSet* s, PairSet* x) : enter(e), stay(s), exit(x) {}
        void Note(PairSet* set, Collider* o) {
            auto a = gameObject()->name, b = o->gameObject()->name;
            if (a < b) set->insert({a, b});
        }
        void OnTriggerEnter(Collider* o) override { Note(enter, o); }
        void OnTriggerStay(Collider* o) override { Note(stay, o); }
        void OnTriggerExit(Collider* o) override { Note(exit, o); }
    };
    PairSet enter, stay, exit, before;
    std::vector<GameObject*> boxes;
    std::vector<bool> active(150, true);
    auto gone = [&](const std::string& name) { return !active[std::stoul(name.substr(1)) - 1000]; };
    for (int i = 0; i < 150; ++i) {
        GameObject* go = GameObject::Create(std::string("b").append(std::to_string(1000 + i)));
        go->AddComponent<Rigidbody>()->isKinematic = true;
        float len = i % 25 == 0 ? Random::Range(20.0f, 60.0f) : Random::Range(0.5f, 4.0f);
        go->AddComponent<BoxCollider>(Vec3{}, Vec3{Random::Range(0.5f, 3.0f), 1, len}, true);
        go->AddComponent<Pairs>(&enter, &stay, &exit);
        go->transform()->localPosition = {Random::Range(0.0f, 12.0f), Random::Range(0.0f, 1.5f),
                                          Random::Range(0.0f, 200.0f)};
        boxes.push_back(go);
    }
    for (int step = 0; step < 12; ++step) {
        if (step > 0)
            for (auto* go : boxes) {
                Vec3 p = go->transform()->localPosition;
                if (Random::Range(0, 20) == 0)
                    p.z = Random::Range(0.0f, 200.0f);
                else
                    p += Vec3{Random::Range(-0.5f, 0.5f), 0, Random::Range(-3.0f, 3.0f)};
                go->transform()->localPosition = p;
            }
        // A few boxes (all different) leave the world and a few come back,
        // from the third step on, so that some pairs of both stand first.
        if (step > 1) {
            const int first = Random::Range(0, static_cast<int>(boxes.size()));
            for (int k = 0; k < 8; ++k) {
                const auto i = static_cast<std::size_t>(first + k * 19) % boxes.size();
                active[i] = !active[i];
                boxes[i]->SetActive(active[i]);
            }
        }
        // The pairs of a box that left ended as it left.
        for (auto it = before.begin(); it != before.end();)
            it = gone(it->first) || gone(it->second) ? before.erase(it) : std::next(it);
        enter.clear();
        stay.clear();
        exit.clear();
        Tick();
        std::vector<Bounds> box;
        for (auto* go : boxes)
            box.push_back(go->GetComponent<BoxCollider>()->bounds());
        PairSet now, wantEnter, wantStay, wantExit;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                if (active[a] && active[b] && box[a].Intersects(box[b]))
                    now.insert({boxes[a]->name, boxes[b]->name});
        for (auto& p : now)
            (before.count(p) ? wantStay : wantEnter).insert(p);
        for (auto& p : before)
            if (!now.count(p)) wantExit.insert(p);
        ASSERT_EQ(enter, wantEnter) << "step " << step;
        ASSERT_EQ(stay, wantStay) << "step " << step;
        ASSERT_EQ(exit, wantExit) << "step " << step;
        ASSERT_EQ(world().pairCount(), now.size());
        before = now;
    }
}

// The step keeps what it learnt of each collider (its body, layer, listeners,
// whether it is going) from one step to the next; changes made between steps
// must still be heard at once.
TEST_F(PhysicsTest, ChangesBetweenStepsReachTheNextStep) {
    GameObject* zone = Box("zone", {0, 0, 0}, BodyKind::Static, true, {4, 4, 4});
    GameObject* car = Box("car", {0, 0, 0}, BodyKind::Kinematic);
    GameObject* late = GameObject::Create("late");
    late->AddComponent<Rigidbody>()->isKinematic = true;
    late->AddComponent<BoxCollider>(Vec3{}, Vec3::one());
    GameObject* convoy = GameObject::Create("convoy");
    GameObject* truck = Box("truck", {1, 0, 0}, BodyKind::Kinematic, false, {0.5f, 0.5f, 0.5f},
                            convoy->transform());
    GameObject* part = GameObject::Create("part", truck->transform());
    part->AddComponent<BoxCollider>(Vec3{}, Vec3::one(), true);
    Tick();
    Tick();
    auto heard = [](const Log& got, const std::string& entry) {
        return std::find(got.begin(), got.end(), entry) != got.end();
    };

    // A listener added to a quiet object hears the very next step.
    late->AddComponent<Recorder>(&log);
    EXPECT_TRUE(heard(TickLog(), "late.TriggerStay(zone)"));

    // Layers set to ignore each other end the pair at the next step.
    zone->layer = 10;
    car->layer = 13;
    Physics::IgnoreLayerCollision(10, 13);
    Log got = TickLog();
    EXPECT_TRUE(heard(got, "car.TriggerExit(zone)"));
    EXPECT_TRUE(heard(got, "zone.TriggerExit(car)"));
    Physics::IgnoreLayerCollision(10, 13, false);

    // A body whose parent is asked to be destroyed hears nothing more
    // through its parts; the other side still does.
    Destroy(convoy);
    got = TickLog();
    EXPECT_TRUE(heard(got, "zone.TriggerStay(part)"));
    EXPECT_FALSE(heard(got, "truck.TriggerStay(zone)"));

    // A side turned trigger with nothing else changed: the contact ends and
    // a trigger pair begins at the next step (the body is pinned, so no
    // push-out moves it).
    GameObject* post = Box("post", {50, 0, 0});
    GameObject* pinned = Box("pinned", {50, 0, 0.5f}, BodyKind::Dynamic);
    pinned->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePosition;
    Tick();
    EXPECT_TRUE(heard(TickLog(), "pinned.CollisionStay(post)"));
    post->GetComponent<BoxCollider>()->isTrigger = true;
    got = TickLog();
    EXPECT_TRUE(heard(got, "pinned.CollisionExit(post)"));
    EXPECT_TRUE(heard(got, "pinned.TriggerEnter(post)"));
    EXPECT_FALSE(heard(got, "pinned.CollisionStay(post)"));
}

namespace {
// Does one thing to the scene the first time it hears a stay.
struct Meddler : Component {
    std::function<void()> act;
    void OnTriggerStay(Collider*) override {
        if (!act) return;
        auto once = std::move(act);
        act = nullptr;
        once();
    }
};
struct MeddleCase {
    const char* name;
    bool laterListens;  // the later zone has a Recorder from the start
    // Given the meddling zone, the later zone and the car in it, and the log.
    void (*act)(GameObject* zone, GameObject* later, GameObject* laterCar, Log* log);
    Log want;
};
void PrintTo(const MeddleCase& c, std::ostream* os) {
    *os << c.name;
}
class Meddling : public PhysicsTest, public ::testing::WithParamInterface<MeddleCase> {};
}  // namespace

// A callback changes who listens while the same step's stays are still being
// delivered: the stays still to come reach exactly the listeners there are
// when their turn comes, even where nobody listened when the step ran.
TEST_P(Meddling, StaysReachTheListenersThereAreWhenTheirTurnComes) {
    const MeddleCase& c = GetParam();
    // Two pairs along the road; the nearer one's zone meddles.
    auto make = [](const std::string& name, float z, bool trigger, bool body) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = {0, 0, z};
        if (body) go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<BoxCollider>(Vec3{}, Vec3{2, 2, 2}, trigger);
        return go;
    };
    make("car", 0, false, true);
    GameObject* zone = make("zone", 0, true, false);
    GameObject* laterCar = make("laterCar", 10, false, true);
    GameObject* later = make("later", 10, true, false);
    if (c.laterListens) later->AddComponent<Recorder>(&log);
    auto* meddler = zone->AddComponent<Meddler>();
    Tick();
    meddler->act = [&] { c.act(zone, later, laterCar, &log); };
    EXPECT_EQ(TickLog(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Meddling,
    ::testing::Values(
        MeddleCase{"ListenerAddedWhereNobodyListened",
                   false,
                   [](GameObject*, GameObject* later, GameObject*, Log* log) {
                       later->AddComponent<Recorder>(log);
                   },
                   {"later.TriggerStay(laterCar)"}},
        MeddleCase{"ListenerAddedBesideTheOneHearing",
                   false,
                   [](GameObject* zone, GameObject*, GameObject*, Log* log) {
                       zone->AddComponent<Recorder>(log);
                   },
                   {"zone.TriggerStay(car)"}},
        MeddleCase{"ListenerDisabled",
                   true,
                   [](GameObject*, GameObject* later, GameObject*, Log*) {
                       later->GetComponent<Recorder>()->SetEnabled(false);
                   },
                   {}},
        MeddleCase{"ListenersObjectAskedToGo",
                   true,
                   [](GameObject*, GameObject* later, GameObject*, Log*) { Destroy(later); },
                   {}},
        MeddleCase{"OtherSideDeactivated",
                   true,
                   [](GameObject*, GameObject*, GameObject* car, Log*) { car->SetActive(false); },
                   {"later.TriggerExit(laterCar)"}}),
    [](const auto& tp) { return std::string(tp.param.name); });
