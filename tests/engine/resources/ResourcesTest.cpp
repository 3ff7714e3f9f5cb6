/*
 * Exercises the static path-to-asset registry from registration to lookup. Assets go in either
 * ready made or as a factory, and come out through an untyped load, a typed load or a presence
 * check. The tests pin down exact path matching, the empty result for a wrong type, a factory that
 * runs once, a factory that loads its own path, and which registrations are refused. The registry
 * outlives a single test, so the fixture empties it before and after each one.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::Clear(); }
    void TearDown() override { Resources::Clear(); }
    Engine e{1};
};

// Each call builds a separate clip, so comparing pointers shows which registration a load
// returned.
AudioClipPtr Chime() {
    return AudioClip::Create("CC", 1, 8000, std::vector<std::int16_t>(800));
}

TEST_F(ResourcesTest, UnknownAndEmptyPathsGiveNothing) {
    Resources::Register("Audio/CC", Chime());
    // With only "Audio/CC" registered, these differ from it by case, a trailing slash or the
    // missing folder, so a lenient match would show up here.
    for (const char* path : {"", "Audio/cc", "Audio/CC/", "CC", "PoliceCar"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Resources::Load(path).empty());
        EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr);
        EXPECT_FALSE(Resources::Has(path));
    }
}

TEST_F(ResourcesTest, TypedLoadIsEmptyWhenThePathHoldsAnotherKind) {
    auto police =
        std::make_shared<Prefab>("PoliceCar", [] { return GameObject::Create("Police"); });
    auto icon = std::make_shared<Texture>("icon", 2, 2);
    Resources::Register("PoliceCar", police);
    Resources::Register("Audio/CC", Chime());
    Resources::Register("Icons/promo", icon);

    Asset car = Resources::Load("PoliceCar");
    EXPECT_TRUE(car.Is<Prefab>());
    EXPECT_FALSE(car.Is<AudioClip>());
    EXPECT_EQ(Resources::Load<Prefab>("PoliceCar"), police);
    // A type mismatch gives null, the same result as an unknown path, so a caller of the typed
    // load can't tell the two apart.
    EXPECT_EQ(Resources::Load<AudioClip>("PoliceCar"), nullptr);
    EXPECT_EQ(Resources::Load<Texture>("PoliceCar"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/CC")->name(), "CC");
    EXPECT_EQ(Resources::Load<Prefab>("Audio/CC"), nullptr);
    EXPECT_EQ(Resources::Load<Texture>("Icons/promo"), icon);
}

TEST_F(ResourcesTest, AFactoryRunsOnTheFirstLoadOnlyEvenWhenItMakesNothing) {
    int made = 0, failed = 0;
    Resources::RegisterFactory("Sounds/click", [&]() -> Asset {
        ++made;
        return Chime();
    });
    Resources::RegisterFactory("Sounds/broken", [&]() -> Asset {
        ++failed;
        return {};
    });
    EXPECT_TRUE(Resources::Has("Sounds/click"));
    EXPECT_EQ(made, 0);  // nothing is made before it is asked for

    AudioClipPtr first = Resources::Load<AudioClip>("Sounds/click");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/click"), first);
    EXPECT_EQ(Resources::Load<Prefab>("Sounds/click"), nullptr);
    // Three loads have happened by now, one of them for the wrong type, and the factory still ran
    // once. The mismatch neither discards the made asset nor makes it again.
    EXPECT_EQ(made, 1);

    ScopedLogCapture log;
    EXPECT_TRUE(Resources::Load("Sounds/broken").empty());
    // The empty result is remembered too: the second load must not run the factory again, so
    // failed stays at 1.
    EXPECT_TRUE(Resources::Load("Sounds/broken").empty());
    EXPECT_EQ(failed, 1);
}

TEST_F(ResourcesTest, AFactoryThatLoadsItselfGetsNothingInsteadOfRecursing) {
    ScopedLogCapture log;
    int calls = 0;
    Resources::RegisterFactory("Loop", [&]() -> Asset {
        ++calls;
        // This load runs while the factory for the same path is still at work. It has to come back
        // empty, yet the outer load still delivers the clip the factory returns afterwards.
        EXPECT_TRUE(Resources::Load("Loop").empty());
        return Chime();
    });
    EXPECT_NE(Resources::Load<AudioClip>("Loop"), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Loop"));
}

TEST_F(ResourcesTest, RegisterRefusesEmptyPathsAndEmptyAssetsAndReplacesOnRepeat) {
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::Register("", Chime()));
    EXPECT_FALSE(Resources::Register("Audio/CC", AudioClipPtr()));
    EXPECT_FALSE(Resources::RegisterFactory("Audio/CC", nullptr));
    // Checked after the null clip and the null factory were refused: a refused registration must
    // not leave the path behind.
    EXPECT_FALSE(Resources::Has("Audio/CC"));

    Resources::Register("Audio/CC", Chime());
    AudioClipPtr second = Chime();
    Resources::Register("Audio/CC", second);
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/CC"), second);
}

}  // namespace
}  // namespace engine
