/*
 * Tests the recycled ring of road segments and the trigger zones that score passes, list the cars
 * in front and show a contact effect. Most checks hand a tagged collider straight to a zone's
 * OnTriggerEnter or OnTriggerExit and then read the state it changed, so the outcome depends on
 * the tag and not on physics. Frames must run first where a zone sets itself up, because its clip,
 * its registration or its effect is read right after that. The scoring test also goes through the
 * shared session object, whose values decide whether a pass counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/traffic/TrafficTest.h"
#include "session/LineCarControl.h"
#include "session/SessionScreens.h"
#include "traffic/RoadSetting.h"
#include "traffic/TriggerNextRoad.h"
#include "traffic/TriggerScore.h"
#include "traffic/TriggerStar.h"
#include "traffic/TriggerStarFont.h"

using namespace engine;

namespace {

class RoadAndZonesTest : public TrafficTest {};

// Keeps each score it is sent, so a test can check both the number of updates and their values.
struct ScoreScreens : SessionScreens {
    std::vector<int> scores;
    void UpdateScore(int score) override { scores.push_back(score); }
};

}  // namespace

TEST_F(RoadAndZonesTest, RecyclingMovesTheBackSegmentAndHidesTheFarEndOfLongRings) {
    struct Case {
        int segments;
        bool backwards;
    };
    // Six segments are enough for hiding to apply and four are not, since the threshold is five;
    // the third case runs the long ring in the other direction.
    for (const Case c : {Case{6, false}, Case{4, false}, Case{6, true}}) {
        SCOPED_TRACE(testing::Message() << c.segments << " segments, backwards " << c.backwards);
        RoadSetting* road = AddRoad();
        const float length = 100;
        // The length of the whole ring, so a moved segment lands just past the far end: with six
        // segments, segment 0 goes from z 0 to z 600, right after segment 5 at 500.
        road->distance = c.segments * length;
        road->b = c.backwards;
        std::vector<GameObject*> segs;
        for (int i = 0; i < c.segments; ++i) {
            segs.push_back(GameObject::Create("Segment", road->transform()));
            // The x of 3 is deliberately off centre, because recycling is expected to put x back
            // to 0.
            segs.back()->transform()->localPosition = {3, 0, i * length};
            road->roads.emplace_back(segs.back());
        }
        auto* marker = GameObject::Create("Marker")->AddComponent<TriggerNextRoad>();

        // Two rounds of the ring, each recycle set off by the player reaching a marker.
        for (int k = 0; k < 2 * c.segments; ++k) {
            const int moving = road->currentRoad;
            // Read before the trigger fires, since the recycle overwrites this position and the
            // expected one is worked out from it.
            const float z = segs[moving]->transform()->localPosition->z;
            marker->OnTriggerEnter(Tagged(Tag::Player));
            EXPECT_EQ(road->currentRoad, (moving + 1) % c.segments);
            EXPECT_EQ(segs[moving]->transform()->localPosition,
                      (Vec3{0, 0, c.backwards ? z - road->distance : z + road->distance}));
            std::set<int> hidden;
            for (int i = 0; i < c.segments; ++i)
                if (!segs[i]->activeSelf()) hidden.insert(i);
            std::set<int> want;
            // Hidden are the segment just moved and the one before it in the ring. When segment 2
            // of six moves these are 2 and 1; when segment 0 moves the index wraps and they are 0
            // and 5. All others must be showing again.
            if (c.segments >= 5) want = {moving, (moving + c.segments - 1) % c.segments};
            EXPECT_EQ(hidden, want) << "recycle " << k;
        }
        // Only the player's car moves the ring.
        const int at = road->currentRoad;
        marker->OnTriggerEnter(Tagged(Tag::AI));
        marker->OnTriggerEnter(Tagged(Tag::Police));
        EXPECT_EQ(road->currentRoad, at);
        World::Current()->DestroyImmediate(road->gameObject());
    }
}

TEST_F(RoadAndZonesTest, PassesScoreFromEightyKmhUntilTheRunIsOver) {
    Resources::Register("Audio/CC",
                        AudioClip::Create("CC", 1, 1000, std::vector<std::int16_t>(500, 0)));
    auto screens = std::make_shared<ScoreScreens>();
    Session().SetScreens(screens);
    auto* go = GameObject::Create("TriggerScoreCar");
    auto* source = go->AddComponent<AudioSource>();
    // Kept silent at the start, so that a playing source can only be the zone's doing.
    source->playOnAwake = false;
    auto* zone = go->AddComponent<TriggerScore>();
    Frames();
    EXPECT_EQ(Session().triggerScoreCar.get(), go);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "CC");

    struct Case {
        float kmh;
        bool over;
        const char* tag;
        bool scores;
    };
    // The limit is inclusive, so 80.0 scores and 79.9 does not. A finished run or a tag other than
    // AI blocks the pass even at sufficient speed.
    const Case cases[] = {
        {80.0f, false, Tag::AI, true},      {79.9f, false, Tag::AI, false},
        {120.0f, false, Tag::AI, true},     {80.0f, true, Tag::AI, false},
        {80.0f, false, Tag::Police, false}, {80.0f, false, Tag::Wall, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kmh << " km/h, over " << c.over << ", " << c.tag);
        // Every case starts from the same numbers, because a scoring pass adds to them: score 10
        // to 15, coins 20 to 34 and miss 1 to 2.
        Session().score = 10;
        Session().coins = 20;
        Session().miss = 1;
        Session().currentSpeed = c.kmh;
        Session().over = c.over;
        screens->scores.clear();
        source->Stop();
        // The pass is counted when the car leaves the zone, not when it enters.
        zone->OnTriggerExit(Tagged(c.tag));
        EXPECT_EQ(Session().score, c.scores ? 15 : 10);
        EXPECT_EQ(Session().coins, c.scores ? 34 : 20);
        EXPECT_EQ(Session().miss, c.scores ? 2 : 1);
        // The screen gets one call carrying the new total of 15, not the gain of 5.
        EXPECT_EQ(screens->scores, c.scores ? std::vector<int>{15} : std::vector<int>{});
        EXPECT_EQ(source->isPlaying(), c.scores);
    }
}

// A car with two colliders is entered twice, so it still counts as in front after one of them has
// left. Storing it only once would drop it too early.
TEST_F(RoadAndZonesTest, FrontZoneListsACarOncePerColliderInside) {
    // The zone sits three levels below the car's root and registers there.
    auto* car = GameObject::Create("Car");
    auto* controller = car->AddComponent<LineCarControl>();
    auto* a = GameObject::Create("A", car->transform());
    auto* b = GameObject::Create("B", a->transform());
    auto* front = GameObject::Create("Front", b->transform())->AddComponent<TriggerStarFont>();
    Frames();
    EXPECT_EQ(controller->tsf.get(), front);

    Collider* first = Tagged(Tag::AI);
    Collider* second = first->gameObject()->AddComponent<BoxCollider>();
    Collider* other = Tagged(Tag::AI);
    GameObject* traffic = first->gameObject();
    front->OnTriggerEnter(first);
    front->OnTriggerEnter(second);
    front->OnTriggerEnter(Tagged(Tag::Wall));
    EXPECT_TRUE(front->Check(traffic));
    EXPECT_FALSE(front->Check(other->gameObject()));
    // Both entries belong to the same car; the wall was not added.
    EXPECT_EQ(front->cars.size(), 2u);
    front->OnTriggerExit(first);
    EXPECT_TRUE(front->Check(traffic));
    front->OnTriggerExit(second);
    EXPECT_FALSE(front->Check(traffic));
    // Asking about a null object is allowed and answers no.
    EXPECT_FALSE(front->Check(nullptr));
}

TEST_F(RoadAndZonesTest, ContactZoneShowsItsEffectWhileTouched) {
    auto* go = GameObject::Create("Star");
    go->transform()->SetPosition({1, 2, 3});
    auto* zone = go->AddComponent<TriggerStar>();
    zone->effectTemplate =
        std::make_shared<Prefab>("Effect", [] { return GameObject::Create("Effect"); });
    Frames();
    GameObject* effect = zone->go.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), go->transform());
    EXPECT_FALSE(effect->activeSelf());

    // Enter and exit each get a newly made collider, so the zone goes by tag and does not pair the
    // two calls.
    for (const char* tag : {Tag::AI, Tag::Wall, Tag::Police}) {
        zone->OnTriggerEnter(Tagged(tag));
        EXPECT_TRUE(effect->activeSelf()) << tag;
        EXPECT_EQ(effect->transform()->position(), (Vec3{1, 2, 3}));
        zone->OnTriggerExit(Tagged(tag));
        EXPECT_FALSE(effect->activeSelf()) << tag;
    }
    // The player's own collider must not light the effect.
    zone->OnTriggerEnter(Tagged(Tag::Player));
    EXPECT_FALSE(effect->activeSelf());
}
