/*
 * Checks how scenes are registered, loaded and replaced. Two small scenes each create one object
 * with a counter, so the number of destroyed counters tells how many old scene objects went away.
 * A load request only takes effect at the end of a frame, so tests call LoadScene, run a frame and
 * then look.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
// The counts are static so that they outlive the components they count. They carry over between
// tests, hence the reset in SetUp.
struct Counter : Component {
    static inline int awakes = 0;
    static inline int destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

struct SceneFixture : ::testing::Test {
    Engine engine{1};
    void SetUp() override {
        Counter::awakes = Counter::destroys = 0;
        SceneManager::AddScene("Menu", 0,
                               [] { GameObject::Create("menuThing")->AddComponent<Counter>(); });
        SceneManager::AddScene("Play0", 1,
                               [] { GameObject::Create("road")->AddComponent<Counter>(); });
    }
};
}  // namespace

TEST_F(SceneFixture, LoadIsDeferredToTheEndOfTheFrame) {
    ASSERT_TRUE(engine.StartScene("Menu"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_TRUE(SceneManager::LoadScene("Play0"));
    // Still the old scene for the rest of this frame.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_NE(GameObject::Find("menuThing"), nullptr);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Play0");
    EXPECT_EQ(GameObject::Find("menuThing"), nullptr);
    EXPECT_NE(GameObject::Find("road"), nullptr);
    // Just the menu's object has gone; the new scene's counter is alive.
    EXPECT_EQ(Counter::destroys, 1);
    // By build index.
    EXPECT_TRUE(SceneManager::LoadScene(0));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(SceneFixture, UnknownScenesAreRefused) {
    engine.StartScene("Menu");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Neither the name nor index 7 was registered. After a refusal no load is pending, so the
    // frame below leaves the menu in place.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(SceneFixture, KeptObjectsSurviveLoads) {
    engine.StartScene("Menu");
    auto* keep = GameObject::Create("keeper");
    keep->AddComponent<Counter>();
    auto* child = GameObject::Create("keeperChild", keep->transform());
    // Called for the parent alone; the child is kept because it hangs below it.
    DontDestroyOnLoad(keep);
    Weak<GameObject> wk(keep), wc(child);
    // Going back and forth shows that being kept is lasting and not used up by the first load.
    for (const char* name : {"Play0", "Menu", "Play0"}) {
        SceneManager::LoadScene(name);
        engine.Frame(1.0 / 60);
    }
    EXPECT_TRUE(wk);
    EXPECT_TRUE(wc);
    EXPECT_EQ(GameObject::Find("keeperChild"), child);
    // The kept object's counter was awoken once and never destroyed.
    EXPECT_EQ(Counter::destroys, 3);
}
