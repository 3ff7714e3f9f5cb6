/*
 * Checks that ResManager loads a path once and then answers from its own map. The tests register
 * models with the resources, ask the cache, change the registration and ask again, so a second
 * load would show up as a different answer. A path that finds nothing is remembered as empty too,
 * while an empty path leaves no entry.
 */
#include <memory>

#include "engine/resources/Resources.h"
#include "foundation/ResManager.h"
#include "game/support/GameTest.h"

namespace {
std::shared_ptr<engine::Prefab> Model(const char* name) {
    return std::make_shared<engine::Prefab>(name,
                                            [name] { return engine::GameObject::Create(name); });
}
}  // namespace

class ResManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        cache = new ResManager();  // freed by the fixture with the other managers
    }
    ResManager* cache = nullptr;
};

TEST_F(ResManagerTest, EmptyPathGivesNothingAndIsNotCached) {
    // A model is registered under the empty path as well, so an empty answer must come from the
    // cache turning that path down.
    engine::Resources::Register("", Model("x"));
    EXPECT_TRUE(cache->LoadResource("").empty());
    EXPECT_TRUE(cache->loadedResources.empty());
}

TEST_F(ResManagerTest, APathIsLoadedOnceAndServedFromTheCache) {
    auto police = Model("PoliceCar");
    engine::Resources::Register("PoliceCar", police);
    // Shared pointers compare by address, so this has to be the same prefab, not just an equal
    // one.
    EXPECT_EQ(cache->LoadResource("PoliceCar").As<engine::Prefab>(), police);

    // Whatever the resources hold later, the cache answers with what it loaded.
    engine::Resources::Register("PoliceCar", Model("Other"));
    EXPECT_EQ(cache->LoadResource("PoliceCar").As<engine::Prefab>(), police);
    ASSERT_EQ(cache->loadedResources.count("PoliceCar"), 1u);
    EXPECT_EQ(cache->loadedResources.at("PoliceCar").path, "PoliceCar");
}

TEST_F(ResManagerTest, AnUnknownPathIsCachedAsEmpty) {
    EXPECT_TRUE(cache->LoadResource("Audio/CC").empty());
    engine::Resources::Register("Audio/CC", Model("late"));
    EXPECT_TRUE(cache->LoadResource("Audio/CC").empty());
    ASSERT_EQ(cache->loadedResources.count("Audio/CC"), 1u);
    EXPECT_TRUE(cache->loadedResources.at("Audio/CC").asset.empty());
}
