/*
 * Checks what happens around the start of a level: the countdown that lets traffic go, and the
 * bonus volumes that speed up the clock's gain. Objects are added through the callback given to
 * StartRun, then found again by name, and the tests watch the manager's flags and the recorded
 * clock colours as time passes.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/session/SessionTest.h"
#include "session/AddTime.h"
#include "session/UIGameStart.h"

using engine::GameObject;
using engine::Vec3;

TEST_F(SessionTest, CountdownShowsThreeImagesASecondApartThenStartsTraffic) {
    StartRun(Map::Type::One, [] {
        auto* root = GameObject::Create("Countdown");
        auto* count = root->AddComponent<UIGameStart>();
        count->g1 = GameObject::Create("g1", root->transform());
        count->g2 = GameObject::Create("g2", root->transform());
        count->g3 = GameObject::Create("g3", root->transform());
    });
    auto* root = GameObject::Find("Countdown");
    ASSERT_NE(root, nullptr);
    auto* count = root->GetComponent<UIGameStart>();
    // One digit per image, so "010" means that only the second is visible.
    auto shown = [count] {
        std::string s;
        for (auto* g : {&count->g1, &count->g2, &count->g3})
            s += (*g)->activeSelf() ? "1" : "0";
        return s;
    };
    auto runFor = [this](double seconds) {
        // The added half rounds to the nearest frame; without it a product just under 95 would be
        // cut to 94.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i)
            Engine().Frame(0.01);
    };

    EXPECT_EQ(shown(), "100");
    runFor(1.0);
    EXPECT_EQ(shown(), "010");
    // A pause holds the count.
    engine::Time::SetTimeScale(0);
    runFor(2.0);
    EXPECT_EQ(shown(), "010");
    engine::Time::SetTimeScale(1);
    runFor(1.0);
    EXPECT_EQ(shown(), "001");
    // 0.95 s and then 0.1 s put one check on each side of the last image's full second.
    runFor(0.95);
    EXPECT_FALSE(Mgr().start) << "no traffic before the last image has been up a second";
    runFor(0.1);
    EXPECT_TRUE(Mgr().start);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(SessionTest, BonusVolumeTurnsTheClockGreenWhileInsideAndGoesWhenLeftBehind) {
    StartRun(Map::Type::Timer, [] {
        auto* volume = GameObject::Create("Bonus");
        volume->tag = Tag::AddTime;
        volume->AddComponent<engine::BoxCollider>(Vec3(), Vec3(10, 4, 8), true);
        volume->AddComponent<AddTime>();
        // Placed ahead of the start so that the car drives in and out by itself, giving both the
        // entry and the exit.
        volume->transform()->SetPosition(Vec3(0, 0, 6));
    });
    auto* volume = GameObject::Find("Bonus");
    ASSERT_NE(volume, nullptr);
    StepsWhile([] { return !Mgr().addTime; }, 50);
    ASSERT_TRUE(Mgr().addTime);
    ASSERT_FALSE(screens->clockColors.empty());
    EXPECT_EQ(screens->clockColors.back(), engine::Color(0, 1, 0, 1));

    StepsWhile([] { return Mgr().addTime; }, 200);
    EXPECT_FALSE(Mgr().addTime) << "the car drove out of it";
    EXPECT_EQ(screens->clockColors.back(), engine::Color(1, 1, 1, 1));

    StepsWhile([volume] { return volume->activeSelf(); }, 1000);
    EXPECT_FALSE(volume->activeSelf());
    // The volume hides only once the car is more than 50 past its centre, not as soon as the car
    // leaves it.
    EXPECT_GT(Car()->transform()->position().z - 6, 50.0f);
}

TEST_F(SessionTest, BonusVolumeHiddenWithTheCarInsideStopsTheBonus) {
    StartRun(Map::Type::Timer, [] {
        auto* volume = GameObject::Create("Bonus");
        volume->tag = Tag::AddTime;
        // Made long so that the car is still inside when the volume is hidden.
        volume->AddComponent<engine::BoxCollider>(Vec3(), Vec3(10, 4, 200), true);
        volume->AddComponent<AddTime>();
    });
    StepsWhile([] { return !Mgr().addTime; }, 50);
    ASSERT_TRUE(Mgr().addTime);
    GameObject::Find("Bonus")->SetActive(false);
    // No step runs after the hiding, so the bonus has to stop within SetActive itself; waiting for
    // the car to drive out would leave it on.
    EXPECT_FALSE(Mgr().addTime);
}
