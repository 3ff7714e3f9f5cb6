/*
 * Checks when components receive their hooks and when objects come to life, go inactive and
 * disappear. Recorder components write each hook into a shared journal, and tests compare the
 * whole journal or the positions of entries in it. Creation and activation act at once, whereas
 * Start, updates and destruction need an engine frame, so tests look both before and after calling
 * Frame. The journal is global and is emptied before each test. The last tests cover lookup by
 * path, tag and name, and changing parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Global because the recorders are created by the engine and may be gone by the time their entries
// are read.
std::vector<std::string> journal;

// Records every hook it receives, with the value authored before Awake.
struct Recorder : Component {
    std::string id;
    int authored = 0;
    // Stays -1 until Awake runs, which tells "not yet awake" from an authored value of 0.
    int authoredAtAwake = -1;
    // The id comes in through AddComponent's arguments, so it is already set when Awake writes its
    // first entry.
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override {
        authoredAtAwake = authored;
        journal.push_back(id + ".Awake");
    }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void FixedUpdate() override { journal.push_back(id + ".FixedUpdate"); }
    void Update() override { journal.push_back(id + ".Update"); }
    void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

// Gives the position of the first matching entry, or -1 when there is none. Tests use it for order
// (a smaller index came earlier) and for absence.
int IndexOf(const std::string& entry) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry) return static_cast<int>(i);
    return -1;
}

class Lifecycle : public ::testing::Test {
protected:
    // The engine member is built before this runs, so the journal starts empty with the engine
    // ready; anything written while the previous test's engine went down is dropped too.
    void SetUp() override { journal.clear(); }
    Engine engine{1};
};

}  // namespace

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    // Awake and OnEnable at once (not building), Start waits for the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    engine.Frame(0.05);  // 2.5 fixed steps worth: 2 fixed steps this frame
    // Start comes in the component's first frame, ahead of the fixed steps, so FixedUpdate can
    // rely on it. The remaining half step is carried over and not run.
    std::vector<std::string> want = {"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update",
                                     "a.LateUpdate"};
    EXPECT_EQ(journal, want);
}

TEST_F(Lifecycle, PrefabValuesAreAuthoredBeforeAwake) {
    Prefab prefab("thing", [] {
        auto* root = GameObject::Create("root");
        auto* r = root->AddComponent<Recorder>("root");
        // Set after AddComponent yet seen by Awake, because hooks are held back while a prefab is
        // being built. Outside a prefab, Awake would already have run by now.
        r->authored = 7;
        auto* child = GameObject::Create("child", root->transform());
        child->AddComponent<Recorder>("child")->authored = 9;
        // Nothing is awake while the template is still being built.
        EXPECT_EQ(IndexOf("root.Awake"), -1);
        return root;
    });
    GameObject* go = Instantiate(prefab, Vec3{1, 2, 3}, Quat::identity());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>()->authoredAtAwake, 7);
    EXPECT_EQ(go->transform()->Find("child")->GetComponent<Recorder>()->authoredAtAwake, 9);
    EXPECT_EQ(go->transform()->position(), (Vec3{1, 2, 3}));
    // Parents wake before their children, so a child's Awake may count on its parent's.
    EXPECT_LT(IndexOf("root.Awake"), IndexOf("child.Awake"));
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivation) {
    auto* go = GameObject::Create("a");
    // Deactivated before the component is added; otherwise AddComponent would call Awake at once.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    EXPECT_TRUE(journal.empty());
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    // No frame has run since the activation: SetActive itself calls both hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(journal.back(), "a.OnDisable");
    // Disabling the component alone stops its updates but keeps it awake.
    go->SetActive(true);
    r->SetEnabled(false);
    journal.clear();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(IndexOf("a.Update"), -1);
    // Start is still owed, as no frame has run while the component was active. A disabled
    // component is not started; the frame after enabling it runs Start and then Update.
    EXPECT_EQ(IndexOf("a.Start"), -1);
    r->SetEnabled(true);
    engine.Frame(1.0 / 60);
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
}

TEST_F(Lifecycle, ChildActiveInHierarchyFollowsParent) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("c");
    parent->SetActive(false);
    // The child's own flag is untouched. Its state in the hierarchy also depends on the parent,
    // and that is what triggers OnDisable and hides it from Find.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(journal.back(), "c.OnDisable");
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("c"), child);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    // Destroys its victim from inside Update and checks at once whether it is still alive.
    // Clearing the pointer makes this happen once and keeps a later frame from touching a
    // destroyed object.
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            victimAliveAfterDestroy = victim->Alive();
            victim = nullptr;
        }
    };
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>("v");
    auto* child = GameObject::Create("vchild", victim->transform());
    // Weak references can be asked after destruction, which the plain pointers cannot. The child
    // is watched too, because it has to go with its parent.
    Weak<GameObject> weakVictim(victim), weakChild(child);
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    k->victim = victim;
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(k->victimAliveAfterDestroy);
    EXPECT_FALSE(weakVictim);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(weakVictim.get(), nullptr);
    EXPECT_LT(IndexOf("v.OnDisable"), IndexOf("v.OnDestroy"));
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    auto* go = GameObject::Create("later");
    Weak<GameObject> w(go);
    // Twenty frames of 0.02 s make 0.4 s, short of the 0.5 s delay; twelve more make 0.64 s. The
    // margins on both sides keep rounding out of the result.
    Destroy(go, 0.5f);
    for (int i = 0; i < 20; ++i)
        engine.Frame(0.02);
    EXPECT_TRUE(w);
    for (int i = 0; i < 12; ++i)
        engine.Frame(0.02);
    EXPECT_FALSE(w);
}

TEST_F(Lifecycle, WeakComponentReferenceClearsWithItsObject) {
    auto* go = GameObject::Create("a");
    Weak<Recorder> w(go->AddComponent<Recorder>());
    EXPECT_TRUE(w);
    // Destroying a component leaves its object alive, so go can still be asked for the missing
    // component at the end.
    Destroy(w.get());
    EXPECT_TRUE(w);  // still there until the end of the frame
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(w);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, FindByPathTagAndName) {
    auto* car = GameObject::Create("Car");
    car->tag = "Player";
    auto* cam = GameObject::Create("Camera", car->transform());
    auto* back = GameObject::Create("CameraBack", cam->transform());
    // Find follows the path one child at a time, while FindDeep looks for a single name at any
    // depth below.
    EXPECT_EQ(car->transform()->Find("Camera/CameraBack"), back->transform());
    EXPECT_EQ(car->transform()->Find("Camera/Nope"), nullptr);
    EXPECT_EQ(car->transform()->FindDeep("CameraBack"), back->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), car);
    cam->SetActive(false);
    // Path lookup finds inactive children; the global search does not.
    EXPECT_EQ(car->transform()->Find("Camera/CameraBack"), back->transform());
    EXPECT_EQ(GameObject::Find("CameraBack"), nullptr);
}

TEST_F(Lifecycle, SetParentKeepsWorldPoseWhenAsked) {
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({10, 0, 5});
    a->transform()->SetEulerAngles({0, 180, 0});
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({11, 1, 7});
    // Keeping the world pose means working out new local values: the world offset (1, 1, 2), seen
    // from a parent turned by 180 degrees, becomes (-1, 1, -2).
    b->transform()->SetParent(a->transform(), true);
    Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 7, 1e-4);
    // Local offset seen from a yawed parent is mirrored.
    EXPECT_NEAR(b->transform()->localPosition->x, -1, 1e-4);
    EXPECT_NEAR(b->transform()->localPosition->z, -2, 1e-4);
    // Without keeping the pose the local values stay as they are, so with no parent the local x of
    // -1 becomes the world x.
    b->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(b->transform()->position().x, -1, 1e-4);
}
