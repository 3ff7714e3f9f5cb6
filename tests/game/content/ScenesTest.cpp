#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "content/models/Effects.h"
#include "content/models/PlayerCars.h"
#include "content/models/TrafficCars.h"
#include "content/scenes/DrivingScene.h"
#include "content/scenes/GarageScene.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CarManager.h"
#include "foundation/GameContext.h"
#include "foundation/MapManager.h"
#include "game/content/ContentTest.h"
#include "session/GamePlay.h"
#include "session/InputSystem.h"
#include "session/LineCarAudio.h"
#include "session/LineCarControl.h"
#include "traffic/PoliceCar.h"
#include "traffic/PoolW.h"
#include "traffic/RoadSetting.h"
#include "traffic/SpawnTime.h"

using namespace engine;

TEST_F(ContentTest, ScenesHaveTheirBuildIndices) {
    World* w = World::Current();
    EXPECT_EQ(w->SceneNameByIndex(0), "Garage");
    EXPECT_EQ(w->SceneNameByIndex(1), "Play0");
    EXPECT_EQ(w->SceneNameByIndex(2), "Play1");
    EXPECT_EQ(content::FirstSceneName(), "Garage");
}

class SceneBuildTest : public ContentTest, public ::testing::WithParamInterface<const char*> {};

// Any scene can be the first of the process: each carries the boot object,
// builds and runs without a complaint in the log.
TEST_P(SceneBuildTest, StartsDirectlyAndRunsCleanly) {
    Start(GetParam());
    Frames(30);
    EXPECT_TRUE(GameContext::gameContext);
    EXPECT_NE(GameMgr::Instance, nullptr);
    EXPECT_EQ(GameContext::gameContext->carModels.size(), static_cast<std::size_t>(kCarModels));
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneBuildTest, ::testing::Values("Garage", "Play0", "Play1"));

// Nothing draws a headless run, so the road's scenery is left unmade until a
// renderer asks for it; made, each piece has the shape of what it shows.
// The car models live for the whole process, so an earlier scene of the
// same process may have drawn theirs: what counts is that running this one
// makes none.
class RoadSceneryTest : public ContentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoadSceneryTest, IsMadeOnlyWhenDrawn) {
    Start(GetParam());
    std::vector<MeshRenderer*> lazy;
    std::vector<bool> madeBefore;
    for (const auto& root : SceneManager::GetActiveScene().roots())
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
            if (r->lazyMesh) {
                lazy.push_back(r);
                madeBefore.push_back(r->lazyMesh->made());
            }
    ASSERT_FALSE(lazy.empty());
    // The road's own pieces are new with the scene.
    EXPECT_LT(std::count(madeBefore.begin(), madeBefore.end(), true),
              static_cast<std::ptrdiff_t>(lazy.size()));
    Frames(5);
    for (std::size_t i = 0; i < lazy.size(); ++i) {
        MeshRenderer* r = lazy[i];
        EXPECT_EQ(r->lazyMesh->made(), madeBefore[i]) << r->gameObject()->name;
        EXPECT_EQ(r->sharedMesh, nullptr) << r->gameObject()->name;
    }
    int walls = 0;
    for (MeshRenderer* r : lazy) {
        SCOPED_TRACE(r->gameObject()->name);
        const MeshPtr& mesh = r->mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->IsValid());
        EXPECT_FALSE(mesh->indices.empty());
        // A wall is as long as the collider the cars hit.
        if (auto* box = r->gameObject()->GetComponent<BoxCollider>()) {
            ++walls;
            const Vec3 size = box->size;
            EXPECT_NEAR(mesh->BoundsMax().z - mesh->BoundsMin().z, size.z, 1e-3);
        }
    }
    EXPECT_GT(walls, 0);
}

INSTANTIATE_TEST_SUITE_P(BothMaps, RoadSceneryTest, ::testing::Values("Play0", "Play1"));

// The menu scene shows the car as a display piece: silent, without its run
// camera, heard through the showroom camera alone.
TEST_F(ContentTest, GarageShowsADisplayCar) {
    Start("Garage");
    Frames(2);
    GameObject* spot = Root(content::scenes::kCarPos);
    ASSERT_NE(spot, nullptr);
    Transform* shown = spot->transform()->Find(content::scenes::kDisplayCar);
    ASSERT_NE(shown, nullptr);
    auto* car = shown->gameObject()->GetComponent<LineCarControl>();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->cameraContnier->gameObject()->activeSelf());
    EXPECT_FALSE(car->lineCarAudio->source->isPlaying());
    int ears = 0;
    for (GameObject* go : {Root("GarageCamera"), shown->gameObject()})
        for (auto* l : go->GetComponentsInChildren<AudioListener>())
            ears += l->isActiveAndEnabled();
    EXPECT_EQ(ears, 1);
}

TEST_F(ContentTest, TheRunCarWearsTheGaragePaint) {
    Start("Play0");
    CarManager::Instance->currentCar->color = engine::Color(0.9f, 0.1f, 0.2f, 1);
    Start("Play0");
    Frames(2);
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    Transform* body = player->transform()->FindDeep("Body");
    ASSERT_NE(body, nullptr);
    auto* paint = body->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->sharedMaterial->GetColor("_DiffuseColor", {}),
              engine::Color(0.9f, 0.1f, 0.2f, 1));
}

namespace {

struct RunCase {
    const char* scene;
    Map::Type mode;
};

std::string CaseName(const ::testing::TestParamInfo<RunCase>& info) {
    static const char* modes[] = {"One", "Two", "Timer", "No"};
    return std::string(info.param.scene) + "_" + modes[static_cast<int>(info.param.mode)];
}

class DrivingRunTest : public ContentTest, public ::testing::WithParamInterface<RunCase> {};

}  // namespace

// Ten seconds of a run from the menu, throttle held: the car drives off down
// the road, the ring recycles under it, traffic arrives, and nothing in the
// scene complains.
TEST_P(DrivingRunTest, TenSecondsWithTheThrottleHeld) {
    const RunCase c = GetParam();
    Start("Garage");
    MapManager::Instance->currentMap->type = c.mode;
    LoadScene(c.scene);
    Frames(1);  // the level start-up places the car
    LineCarControl* car = GameMgr::Instance->lineCarControl.get();
    ASSERT_NE(car, nullptr);
    const float startZ = car->transform()->position().z;
    const float startX = car->transform()->position().x;
    bool reached80 = false;

    RunFor(10, [&] {
        ASSERT_NE(InputSystem::inputSystem, nullptr);
        InputSystem::inputSystem->motorInput = 1;
        reached80 = reached80 || car->CurrentSpeed() >= 80;
    });

    const Vec3 end = car->transform()->position();
    EXPECT_GT(end.z - startZ, 100.0f);
    EXPECT_NE(RoadSetting::Instance->currentRoad, 0) << "the ring moved a segment ahead";
    EXPECT_FALSE(PoolW::Instance->caraiActive.empty()) << "traffic arrived after the countdown";
    if (c.mode == Map::Type::No) {
        EXPECT_GT(car->CurrentSpeed(), 60.0f);
        EXPECT_NEAR(end.x, startX, 0.5f) << "nothing steered the car off its lane";
    }
    GamePlay* level = GamePlay::Instance;
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->policeCar);
    EXPECT_EQ(level->policeCar->gameObject()->activeSelf(), reached80);
    auto* spawner = Root(content::scenes::names::kSpawnRow)
                        ->transform()
                        ->Find(content::scenes::names::kAddTimeSpawner)
                        ->gameObject()
                        ->GetComponent<SpawnTime>();
    EXPECT_EQ(spawner->enabled(), c.mode == Map::Type::Timer);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

INSTANTIATE_TEST_SUITE_P(Maps, DrivingRunTest,
                         ::testing::Values(RunCase{"Play0", Map::Type::No},
                                           RunCase{"Play0", Map::Type::Two},
                                           RunCase{"Play1", Map::Type::No},
                                           RunCase{"Play1", Map::Type::Timer}),
                         CaseName);

// The time bonus is the player's alone: traffic driving through a pickup
// gives nothing, the player's car turns it on exactly while its body is
// inside, and the return trigger behind the player clears pickups away.
TEST_F(ContentTest, TimeBonusPickupIsCollectedByThePlayerOnly) {
    Start("Play0");
    Frames(2);
    GameMgr& mgr = *GameMgr::Instance;
    const Vec3 at{-5.25f, 0, 600};
    GameObject* pickup = Instantiate(*content::models::AddTimePickup(), at, Quat::identity());
    GameObject* traffic =
        Instantiate(*content::models::TrafficModels()[0], at - Vec3{0, 0, 12}, Quat::identity());
    GameObject* player =
        Instantiate(*content::models::PlayerCarModels()[3], at - Vec3{8, 0, 12}, Quat::identity());
    auto drive = [&](GameObject* car) {
        std::vector<bool> seen;
        for (float dz = -12; dz <= 12; dz += 0.25f) {
            car->transform()->SetPosition(at + Vec3{0, 0, dz});
            Steps(1);
            if (seen.empty() || seen.back() != mgr.addTime) seen.push_back(mgr.addTime);
        }
        car->transform()->SetPosition(at + Vec3{8, 0, 30});
        Steps(1);
        return seen;
    };
    EXPECT_EQ(drive(traffic), std::vector<bool>{false});
    EXPECT_EQ(drive(player), (std::vector<bool>{false, true, false}));

    GameObject* back = Root(content::scenes::names::kSpawnRow)
                           ->transform()
                           ->Find(content::scenes::names::kReturnTrigger)
                           ->gameObject();
    pickup->transform()->SetPosition(back->transform()->position());
    Steps(2);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// From the driver's seat the windows are clear and no door mirror fills a
// corner; from the chase camera the car has its glass again.
TEST_F(ContentTest, TheCockpitViewLooksThroughClearGlass) {
    Start("Play0");
    Frames(10);
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    Transform* glass = player->transform()->FindDeep("Glass");
    Transform* doorMirrors = player->transform()->FindDeep("DoorMirrors");
    ASSERT_NE(glass, nullptr);
    ASSERT_NE(doorMirrors, nullptr);
    ASSERT_EQ(GameMgr::Instance->currentCameraParentIndex, 0);
    EXPECT_FALSE(glass->gameObject()->activeSelf());
    EXPECT_FALSE(doorMirrors->gameObject()->activeSelf());

    GameMgr::Instance->SetCameraParent();  // on to the chase view
    Frames(10);
    EXPECT_TRUE(glass->gameObject()->activeSelf());
    EXPECT_TRUE(doorMirrors->gameObject()->activeSelf());
}

// The first run's scoring hint covers none of the driving controls, in any
// of the three control layouts.
TEST_F(ContentTest, TheScoringHintStaysClearOfTheControls) {
    Start("Play0");
    Frames(2);
    Transform* canvas = Root("ScreensCanvas") ? Root("ScreensCanvas")->transform() : nullptr;
    ASSERT_NE(canvas, nullptr);
    Transform* hint = canvas->FindDeep("PassHint");
    ASSERT_NE(hint, nullptr);
    const engine::Rect h = engine::RectTransform::ScreenRectOf(hint->gameObject());
    const std::vector<std::pair<const char*, std::vector<const char*>>> layouts = {
        {"ControlG", {"btnThrottleG", "btnBrakeG"}},
        {"ControlA", {"btnSteerLeft", "btnSteerRight", "btnThrottleA", "btnBrakeA"}},
        {"ControlW", {"SteeringWheel", "btnThrottleW", "btnBrakeW"}},
    };
    for (const auto& [group, widgets] : layouts) {
        std::vector<const char*> all = widgets;
        all.insert(all.end(), {"btnFull", "btnHorn", "btnCamera", "btnPause"});
        for (const char* widget : all) {
            Transform* t = canvas->FindDeep(widget);
            ASSERT_NE(t, nullptr) << widget;
            const engine::Rect w = engine::RectTransform::ScreenRectOf(t->gameObject());
            const bool apart = w.xMax() <= h.xMin() || w.xMin() >= h.xMax() ||
                               w.yMax() <= h.yMin() || w.yMin() >= h.yMax();
            EXPECT_TRUE(apart) << group << ": the hint covers " << widget;
        }
    }
}

// The rear-view mirror is drawn where nothing of the HUD covers it.
TEST_F(ContentTest, TheRearViewMirrorStaysClearOfTheHud) {
    Start("Play0");
    Frames(2);
    GameObject* player = GameObject::FindWithTag("Player");
    auto* mirror =
        player->transform()->FindDeep("BackCamera")->gameObject()->GetComponent<Camera>();
    ASSERT_NE(mirror, nullptr);
    const engine::Rect r = mirror->rect;
    const engine::Rect px{r.x * 1280, r.y * 720, r.width * 1280, r.height * 720};
    for (const char* widget :
         {"SpeedBox", "GearBox", "ScoreBox", "imgTime", "btnCamera", "btnPause", "imgHighSpeed"}) {
        Transform* t =
            Root("ScreensCanvas") ? Root("ScreensCanvas")->transform()->FindDeep(widget) : nullptr;
        GameObject* go = t ? t->gameObject() : GameObject::Find(widget);
        ASSERT_NE(go, nullptr) << widget;
        const engine::Rect w = engine::RectTransform::ScreenRectOf(go);
        const bool apart = w.xMax() <= px.xMin() || w.xMin() >= px.xMax() ||
                           w.yMax() <= px.yMin() || w.yMin() >= px.yMax();
        EXPECT_TRUE(apart) << widget << " covers the mirror";
    }
}
