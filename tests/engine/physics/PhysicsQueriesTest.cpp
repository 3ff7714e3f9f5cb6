// Kept world boxes and the ray casts that use them: whatever changes between
// two queries, the answers are those of deriving every box afresh and
// testing every collider.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

bool SameBox(const Bounds& a, const Bounds& b) {
    return a.min == b.min && a.max == b.max;
}

struct BoundsCase {
    const char* name;
    std::function<void(GameObject* top, GameObject* mid, BoxCollider* box)> change;
};
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

// A box at the end of a three-deep chain, and two probes across the whole
// road by its far end that tell where the step placed it: one reaches into
// it, one starts past it.
class ProbedChain : public PhysicsTest {
protected:
    GameObject* top = nullptr;
    GameObject* mid = nullptr;
    GameObject* leaf = nullptr;
    BoxCollider* box = nullptr;
    GameObject* into = nullptr;
    GameObject* past = nullptr;

    void SetUp() override {
        top = GameObject::Create("top");
        mid = GameObject::Create("mid", top->transform());
        leaf = Box("leaf", {0, 0.5f, 2}, BodyKind::Kinematic, false, {2, 1, 4}, mid->transform());
        box = leaf->GetComponent<BoxCollider>();
        into = Probe("into");
        past = Probe("past");
    }
    // Puts the probes by the far end of the box as a fresh derivation has it.
    void PlaceProbes() {
        const float end = box->ComputeWorldBounds().max.z;
        into->transform()->localPosition = Vec3{0, 0, end + 0.2f};
        past->transform()->localPosition = Vec3{0, 0, end + 0.3f};
    }

private:
    static GameObject* Probe(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->localPosition = Vec3{0, 0, -1000};
        go->AddComponent<BoxCollider>(Vec3{}, Vec3{1000, 1000, 0.5f}, true);
        return go;
    }
};

class KeptBounds : public ProbedChain, public ::testing::WithParamInterface<BoundsCase> {};

// The reference: the nearest box the ray enters (not one it starts in), and
// of equal distances the first in registration order.
struct Reference {
    std::vector<BoxCollider*> all;
    static bool Enter(Vec3 o, Vec3 d, const Bounds& b, float& t) {
        float lo = -std::numeric_limits<float>::infinity();
        float hi = std::numeric_limits<float>::infinity();
        bool entered = false;
        for (int a = 0; a < 3; ++a) {
            float oa = a == 0 ? o.x : a == 1 ? o.y : o.z;
            float da = a == 0 ? d.x : a == 1 ? d.y : d.z;
            float mn = a == 0 ? b.min.x : a == 1 ? b.min.y : b.min.z;
            float mx = a == 0 ? b.max.x : a == 1 ? b.max.y : b.max.z;
            if (std::fabs(da) < 1e-12f) {
                if (oa < mn || oa > mx) return false;
                continue;
            }
            float t1 = (mn - oa) / da, t2 = (mx - oa) / da;
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > lo) {
                lo = t1;
                entered = true;
            }
            hi = std::min(hi, t2);
            if (lo > hi) return false;
        }
        if (!entered || lo < 0 || hi < 0) return false;
        t = lo;
        return true;
    }
    std::vector<std::pair<Collider*, float>> Hits(Vec3 o, Vec3 d, float len, int mask,
                                                  bool triggers) const {
        std::vector<std::pair<Collider*, float>> out;
        d = d.Normalized();
        for (BoxCollider* c : all) {
            if (!c->inWorld() || !((mask >> c->gameObject()->layer) & 1)) continue;
            if (c->isTrigger && !triggers) continue;
            float t;
            if (Enter(o, d, c->ComputeWorldBounds(), t) && t <= len) out.emplace_back(c, t);
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        return out;
    }
};

}  // namespace

// A box kept from an earlier query follows every change that moves it: its
// own object's, an ancestor's, a new parent, its shape.
TEST_P(KeptBounds, FollowEveryChangeOfThePose) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top->transform());
    GameObject* leaf =
        Box("leaf", {0, 0.5f, 2}, BodyKind::Static, false, {2, 1, 4}, mid->transform());
    auto* box = leaf->GetComponent<BoxCollider>();
    (void)box->bounds();
    GetParam().change(top, mid, box);
    EXPECT_TRUE(SameBox(box->bounds(), box->ComputeWorldBounds()));
}

// The step keeps its own copy of each box and of the poses it came from: it
// sees the same changes, as the probes tell.
TEST_P(KeptBounds, TheStepSeesEveryChangeOfThePose) {
    Tick();
    Tick();
    GetParam().change(top, mid, box);
    PlaceProbes();
    const std::vector<std::string> got = TickLog();
    EXPECT_NE(std::find(got.begin(), got.end(), "leaf.TriggerEnter(into)"), got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), "leaf.TriggerEnter(past)"), got.end());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, KeptBounds,
    ::testing::Values(BoundsCase{"OwnObjectMoves",
                                 [](GameObject*, GameObject*, BoxCollider* b) {
                                     b->transform()->Translate({0, 0, 7});
                                 }},
                      BoundsCase{"RootMoves",
                                 [](GameObject* top, GameObject*, BoxCollider*) {
                                     top->transform()->localPosition = Vec3{3, 0, 40};
                                 }},
                      BoundsCase{"TurnedRootMoves",
                                 [](GameObject* top, GameObject* mid, BoxCollider* b) {
                                     top->transform()->SetEulerAngles({0, 180, 0});
                                     mid->transform()->localScale = Vec3{1.5f, 1, 2};
                                     (void)b->bounds();
                                     top->transform()->Translate({0.3f, 0, 12.5f}, Space::World);
                                     (void)b->bounds();
                                     top->transform()->localPosition = Vec3{-2, 0, 7};
                                 }},
                      BoundsCase{"RootMovesAndItsChildTurns",
                                 [](GameObject* top, GameObject* mid, BoxCollider*) {
                                     top->transform()->localPosition = Vec3{1, 0, 5};
                                     mid->transform()->SetLocalEulerAngles({0, 0, 10});
                                 }},
                      BoundsCase{"RootTurnsAround",
                                 [](GameObject* top, GameObject*, BoxCollider*) {
                                     top->transform()->SetEulerAngles({0, 180, 0});
                                 }},
                      BoundsCase{"MiddleScales",
                                 [](GameObject*, GameObject* mid, BoxCollider*) {
                                     mid->transform()->localScale = Vec3{2, 1, 3};
                                 }},
                      BoundsCase{"NewParentWithoutKeepingThePose",
                                 [](GameObject*, GameObject*, BoxCollider* b) {
                                     GameObject* other = GameObject::Create("other");
                                     other->transform()->localPosition = Vec3{-5, 0, 100};
                                     b->transform()->SetParent(other->transform(), false);
                                 }},
                      BoundsCase{"ShapeGrows",
                                 [](GameObject*, GameObject*, BoxCollider* b) {
                                     b->size = Vec3{4, 1, 9};
                                     b->center = Vec3{0, 0, -1};
                                 }},
                      BoundsCase{"DeepChainMovesAtTheTop",
                                 [](GameObject* top, GameObject* mid, BoxCollider* b) {
                                     Transform* chain = mid->transform();
                                     for (int i = 0; i < 6; ++i)
                                         chain = GameObject::Create("link", chain)->transform();
                                     b->transform()->SetParent(chain, false);
                                     (void)b->bounds();
                                     top->transform()->localPosition = Vec3{0, 0, -30};
                                 }}),
    [](const auto& tp) { return std::string(tp.param.name); });

// One change per step, at every level of a three-deep chain, in an order
// where each transform's latest change is sometimes a move and sometimes a
// turn or a scale: after each step the step's box is where a fresh
// derivation puts it, as the probes tell.
TEST_F(ProbedChain, TheStepFollowsEveryLevelOfTheChainStepAfterStep) {
    Transform* chain[] = {leaf->transform(), mid->transform(), top->transform()};
    enum Level { Leaf, Mid, Top };
    enum class Pose { Still, Move, Turn, Scale };
    // Each step's change; `then`: one more on the same step.
    struct Change {
        Level level;
        Pose pose;
        Vec3 v;
    };
    const struct {
        const char* name;
        Change change, then;
    } steps[] = {
        {"top moves", {Top, Pose::Move, {0, 0, 5}}, {}},
        {"top moves again", {Top, Pose::Move, {0, 0, 9}}, {}},
        {"top turns after its move", {Top, Pose::Turn, {0, 180, 0}}, {}},
        {"top moves after its turn", {Top, Pose::Move, {1, 0, 20}}, {}},
        {"nothing", {}, {}},
        {"mid moves", {Mid, Pose::Move, {0, 0, 3}}, {}},
        {"top moves after mid", {Top, Pose::Move, {1, 0, 30}}, {}},
        {"mid scales", {Mid, Pose::Scale, {1, 1, 2}}, {}},
        {"mid moves after its scale", {Mid, Pose::Move, {0, 0, -2}}, {}},
        {"leaf turns", {Leaf, Pose::Turn, {0, 90, 0}}, {}},
        {"leaf moves after its turn", {Leaf, Pose::Move, {0, 0.5f, 6}}, {}},
        {"top scales", {Top, Pose::Scale, {1, 1, 0.5f}}, {}},
        {"top turns and moves", {Top, Pose::Turn, {0, 0, 0}}, {Top, Pose::Move, {0, 0, 50}}},
        {"top moves after both", {Top, Pose::Move, {0, 0, 44}}, {}},
    };
    auto apply = [&](const Change& c) {
        Transform* tr = chain[c.level];
        if (c.pose == Pose::Move) tr->localPosition = c.v;
        if (c.pose == Pose::Turn) tr->SetLocalEulerAngles(c.v);
        if (c.pose == Pose::Scale) tr->localScale = c.v;
    };
    Tick();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        apply(s.change);
        apply(s.then);
        PlaceProbes();
        const std::vector<std::string> got = TickLog();
        auto saw = [&](const std::string& what) {
            return std::find(got.begin(), got.end(), what) != got.end();
        };
        EXPECT_TRUE(saw("leaf.TriggerEnter(into)") || saw("leaf.TriggerStay(into)"));
        EXPECT_FALSE(saw("leaf.TriggerEnter(past)") || saw("leaf.TriggerStay(past)"));
    }
}

// Many boxes on a few layers (one crowded enough to be kept in z order),
// moved, re-layered, switched off and on between rays: every ray answers as
// testing every collider would.
TEST_F(PhysicsTest, RaysAnswerAsTestingEveryCollider) {
    Random::InitState(11);
    Reference ref;
    const int layers[] = {10, 10, 10, 13, 0};
    for (int i = 0; i < 240; ++i) {
        Vec3 p{Random::Range(-6.0f, 6.0f), Random::Range(0.0f, 1.0f), Random::Range(0.0f, 400.0f)};
        Vec3 s{Random::Range(0.5f, 2.5f), Random::Range(0.5f, 2.0f), Random::Range(0.5f, 9.0f)};
        GameObject* go = Box(std::string("b").append(std::to_string(i)), p, BodyKind::Static,
                             Random::Range(0, 6) == 0, s);
        go->layer = layers[i % 5];
        ref.all.push_back(go->GetComponent<BoxCollider>());
    }
    Tick();
    int hits = 0;
    for (int round = 0; round < 300; ++round) {
        // Between some rays the world changes: a box moves, changes layer or leaves.
        BoxCollider* c = ref.all[static_cast<std::size_t>(Random::Range(0, 240))];
        switch (Random::Range(0, 8)) {
            case 0:
                c->transform()->Translate({0, 0, Random::Range(-40.0f, 40.0f)});
                break;
            case 1:
                c->gameObject()->layer = layers[Random::Range(0, 5)];
                break;
            case 2:
                c->gameObject()->SetActive(!c->gameObject()->activeSelf());
                break;
            default:
                break;
        }
        Vec3 o{Random::Range(-6.0f, 6.0f), 0.5f, Random::Range(-10.0f, 410.0f)};
        Vec3 d = Random::Range(0, 4) == 0
                     ? Vec3{Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)}
                     : Vec3{0, 0, Random::Range(0, 2) ? 1.0f : -1.0f};
        float len = Random::Range(0, 5) == 0 ? Physics::kInfinity : Random::Range(1.0f, 120.0f);
        int mask = Random::Range(0, 2) ? (1 << 10) | (1 << 13) : -1;
        auto q = Random::Range(0, 2) ? QueryTriggerInteraction::Ignore
                                     : QueryTriggerInteraction::Collide;
        auto want = ref.Hits(o, d, len, mask, q == QueryTriggerInteraction::Collide);
        RaycastHit hit;
        bool got = Physics::Raycast(o, d, hit, len, mask, q);
        ASSERT_EQ(got, !want.empty()) << "round " << round;
        auto all = Physics::RaycastAll(o, d, len, mask, q);
        ASSERT_EQ(all.size(), want.size()) << "round " << round;
        for (std::size_t k = 0; k < all.size(); ++k) {
            EXPECT_EQ(all[k].collider, want[k].first) << "round " << round << " hit " << k;
            EXPECT_NEAR(all[k].distance, want[k].second, 1e-4f);
        }
        if (!got) continue;
        ++hits;
        EXPECT_EQ(hit.collider, want[0].first) << "round " << round;
    }
    EXPECT_GT(hits, 100) << "the rays should mostly hit something";
}

// Two boxes at the same distance on different layers: the older one is the
// hit, and it comes first in the list of all hits.
TEST_F(PhysicsTest, EqualDistancesGoToTheOlderColliderAcrossLayers) {
    GameObject* older = Box("older", {0, 0, 10});
    older->layer = 13;
    GameObject* newer = Box("newer", {0.2f, 0, 10});
    newer->layer = 10;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.1f, 0, 0}, {0, 0, 1}, hit, 50, (1 << 10) | (1 << 13)));
    EXPECT_EQ(hit.collider->gameObject(), older);
    auto all = Physics::RaycastAll({0.1f, 0, 0}, {0, 0, 1}, 50, -1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject(), older);
    EXPECT_EQ(all[1].collider->gameObject(), newer);
}

// A box that changes layer is seen, or missed, by the very next ray.
TEST_F(PhysicsTest, ALayerChangeCountsForTheNextRay) {
    GameObject* car = Box("car", {0, 0, 10});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, 1 << 13));
    car->layer = 13;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, 1 << 13));
    car->layer = 0;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, 1 << 13));
}

namespace {
// Gives the other object a recorder the first time it hears a stay.
struct RecorderGiver : Component {
    GameObject* to = nullptr;
    std::vector<std::string>* log = nullptr;
    void OnTriggerStay(Collider*) override {
        if (!to->GetComponent<Recorder>()) to->AddComponent<Recorder>(log);
    }
};
}  // namespace

// Objects nobody listens on are skipped, but a listener that arrives while
// a step is being delivered hears the rest of that step.
TEST_F(PhysicsTest, AListenerAddedDuringDeliveryHearsTheSameStep) {
    GameObject* loud = Box("loud", {0, 0, 0}, BodyKind::Kinematic);
    GameObject* quiet = GameObject::Create("quiet");
    quiet->AddComponent<Rigidbody>()->isKinematic = true;
    quiet->AddComponent<BoxCollider>(Vec3{}, Vec3::one(), true);
    auto* giver = loud->AddComponent<RecorderGiver>();
    giver->to = quiet;
    giver->log = &log;
    EXPECT_EQ(TickLog(), (std::vector<std::string>{"loud.TriggerEnter(quiet)"}));
    EXPECT_EQ(TickLog(),
              (std::vector<std::string>{"loud.TriggerStay(quiet)", "quiet.TriggerStay(loud)"}));
}
