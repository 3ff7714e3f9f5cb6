/*
 * Checks the boot object that creates the game's managers and has to survive scene changes. The
 * managers are reached through static pointers that outlive a scene, so a boot creates just the
 * missing ones and leaves the state of the others alone. A later boot object gives way while an
 * earlier one lives, and takes over when there is none. The tests either boot directly or register
 * scenes, start one and load others, then compare addresses and values from before and after. The
 * last test checks the separate component that keeps one object alive across loads.
 */
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "foundation/CarManager.h"
#include "foundation/GameContext.h"
#include "foundation/GameData.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/ResManager.h"
#include "foundation/SetManager.h"
#include "game/support/GameTest.h"
#include "host/GameImp.h"
#include "host/GameInterface.h"
#include "host/GameManager.h"

namespace {

/// Root objects of that name in every loaded scene (kept ones included).
std::vector<engine::GameObject*> RootsNamed(const std::string& name) {
    // The pointers are not owned and hold until the objects are destroyed. Objects already marked
    // for destruction are left out, as they can still be listed among the roots.
    std::vector<engine::GameObject*> out;
    for (engine::Scene* s : engine::World::Current()->loadedScenes())
        for (auto& root : s->roots())
            if (root->name == name && !root->IsDestroying()) out.push_back(root.get());
    return out;
}

}  // namespace

class GameContextTest : public GameTest {};

TEST_F(GameContextTest, FirstStartOnAnEmptyStoreGivesEveryDefault) {
    Boot();

    const Player& p = PlayerManager::Instance->player;
    EXPECT_EQ(p.coins, 1000);
    EXPECT_EQ(p.tickets, 10);
    EXPECT_EQ(p.signDay, 0);
    // The default date is a fixed moment kept in six separate fields, not the time of the first
    // start.
    EXPECT_EQ((std::vector<int>{p.year, p.month, p.day, p.hour, p.minute, p.second}),
              (std::vector<int>{2017, 5, 31, 15, 17, 0}));
    EXPECT_EQ((std::vector<int>{p.score0, p.score1, p.score2}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(p.curLevel, 1);

    const SetManager& sm = *SetManager::Instance;
    EXPECT_FALSE(sm.SoundMute());
    EXPECT_FALSE(sm.UseMirrors());
    EXPECT_EQ(sm.ControlType(), 0);
    EXPECT_EQ(sm.CameraType(), 0);

    const CarManager& cm = *CarManager::Instance;
    ASSERT_EQ(cm.cars.size(), 11u);
    // The current car points into the manager's own list and is not a copy, so changes to the
    // list's element show through it.
    ASSERT_EQ(cm.currentCar, &cm.cars[0]);
    EXPECT_EQ(cm.currentColor, GameData::carColors[0]);
    for (const Car& car : cm.cars) {
        SCOPED_TRACE(car.name);
        // Only car 0 can be driven at first; the other ten start locked.
        EXPECT_EQ(car.locked, car.id != 0);
        EXPECT_EQ((std::vector<int>{car.speedLevel, car.brakeLevel, car.fuelLevel, car.accLevel}),
                  (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(car.color, GameData::carColors[car.id]);
    }
    EXPECT_FLOAT_EQ(cm.cars[0].MaxSpeed(), 111);
    EXPECT_FLOAT_EQ(cm.cars[0].Brake(), 15);
    EXPECT_FLOAT_EQ(cm.cars[0].Fuel(), 2.5f);
    EXPECT_FLOAT_EQ(cm.cars[0].Acc(), 2.5f);

    const MapManager& mm = *MapManager::Instance;
    ASSERT_EQ(mm.mapList.size(), 2u);
    // Like the current car, the current map is a pointer into the list.
    EXPECT_EQ(mm.currentMap, &mm.mapList[0]);
    for (const Map& map : mm.mapList) {
        EXPECT_FALSE(map.locked) << map.id;
        EXPECT_EQ(map.type, Map::Type::One) << map.id;
        EXPECT_EQ(map.price, 5000);
    }

    ASSERT_NE(ResManager::Instance, nullptr);
    EXPECT_TRUE(ResManager::Instance->loadedResources.empty());
}

TEST_F(GameContextTest, BootKeepsTheScreenOnAndWiresTheHostBridge) {
    // Time is stopped beforehand so that a scale of 1 after the boot proves the boot sets it.
    engine::Time::SetTimeScale(0);
    Boot();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(GameManager::PackageName(), "com.tarnvale.carrun");
    // The cast gives null both for a missing handler and for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<GameImp*>(GameInterface::gameInterface), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(GameContext::gameContext);
    EXPECT_EQ(GameContext::gameContext->carModels.size(), 11u);
}

TEST_F(GameContextTest, SessionManagerIsCreatedAfterTheMapsAndBeforeTheResourceCache) {
    std::vector<std::string> seen;
    GameContext::createSessionManager = [&] {
        // Runs in the middle of the boot and records which singletons exist at that moment: the
        // maps must be there, the resource cache not yet.
        seen.push_back(MapManager::Instance && !ResManager::Instance ? "in order" : "out of order");
    };
    Boot();
    // A single entry also shows that the hook is called exactly once per boot.
    EXPECT_EQ(seen, std::vector<std::string>{"in order"});
}

TEST_F(GameContextTest, BootCreatesOnlyTheManagersThatAreMissing) {
    // Managers left from earlier in the process, with state that is not in the store.
    auto* players = new PlayerManager();
    // Written straight to the field, so a manager created anew by the boot would show the default
    // 1000 and not 42.
    players->player.coins = 42;
    auto* cars = new CarManager(11);
    // Two steps take the shown car from 0 to 2, while a new manager would start on 0.
    cars->GetNextCar();
    cars->GetNextCar();

    Boot();

    // The same address proves that the manager was kept and not replaced by an equal one.
    EXPECT_EQ(PlayerManager::Instance, players);
    EXPECT_EQ(PlayerManager::Instance->player.coins, 42);
    EXPECT_EQ(CarManager::Instance, cars);
    EXPECT_EQ(CarManager::Instance->currentCar->id, 2);
    EXPECT_NE(SetManager::Instance, nullptr);
    EXPECT_NE(MapManager::Instance, nullptr);
    EXPECT_NE(ResManager::Instance, nullptr);
}

TEST_F(GameContextTest, LaterBootObjectsDestroyThemselvesAndKeepEveryState) {
    AddBootScene("Garage", 0);
    AddBootScene("Play0", 1);
    Start("Garage");
    // The addresses are taken before the first load and serve only to tell later whether an object
    // was replaced.
    GameContext* first = GameContext::gameContext.get();
    ASSERT_NE(first, nullptr);
    const PlayerManager* players = PlayerManager::Instance;
    const CarManager* cars = CarManager::Instance;
    const SetManager* settings = SetManager::Instance;
    const MapManager* maps = MapManager::Instance;
    const ResManager* res = ResManager::Instance;
    const GameInterface* handler = GameInterface::gameInterface;

    // Each manager is moved off its defaults, since a rebuilt one could not be told apart
    // otherwise: coins go from 1000 to 1500 and the shown car from 0 back to 10.
    PlayerManager::Instance->AddCoins(500);
    CarManager::Instance->GetPreCar();
    SetManager::Instance->SetSoundMute(true);
    MapManager::Instance->currentMap = &MapManager::Instance->mapList[1];
    MapManager::Instance->currentMap->type = Map::Type::Timer;

    // Covers going to another scene, coming back, and loading the scene that is already active.
    for (const char* scene : {"Play0", "Garage", "Garage"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
        EXPECT_EQ(GameContext::gameContext.get(), first);
        // The new scene's own boot object must be gone or marked for destruction by now, which
        // leaves the kept one.
        EXPECT_EQ(RootsNamed("GameContext").size(), 1u);
        EXPECT_EQ(PlayerManager::Instance, players);
        EXPECT_EQ(CarManager::Instance, cars);
        EXPECT_EQ(SetManager::Instance, settings);
        EXPECT_EQ(MapManager::Instance, maps);
        EXPECT_EQ(ResManager::Instance, res);
        EXPECT_EQ(GameInterface::gameInterface, handler);

        EXPECT_EQ(PlayerManager::Instance->player.coins, 1500);
        EXPECT_EQ(CarManager::Instance->currentCar->id, 10);
        EXPECT_TRUE(SetManager::Instance->SoundMute());
        EXPECT_EQ(MapManager::Instance->currentMap->id, 1);
        EXPECT_EQ(MapManager::Instance->currentMap->type, Map::Type::Timer);
    }
}

TEST_F(GameContextTest, ABootObjectThatOutlivedItsPredecessorTakesOverWithoutResets) {
    // A scene whose boot object is not kept alive: the next scene's boot object
    // finds no live one and runs the boot again, on the managers already there.
    AddScene("Bare", 0, [] {
        // Built by hand so that the object belongs to its scene and goes with it.
        engine::GameObject::Create("GameContext")->AddComponent<GameContext>()->carModels =
            CarModels();
    });
    AddScene("Play1", 1, [] {
        engine::GameObject::Create("GameContext")->AddComponent<GameContext>()->carModels =
            CarModels();
    });
    Start("Bare");
    // One coin and one step are enough to show a reset: 1001 would fall back to 1000 and car 1 to
    // car 0.
    PlayerManager::Instance->AddCoins(1);
    CarManager::Instance->GetNextCar();
    const PlayerManager* players = PlayerManager::Instance;

    LoadScene("Play1");

    ASSERT_TRUE(GameContext::gameContext);
    // The scene's name proves that the live boot object is the new one; one carried over would not
    // belong to Play1.
    EXPECT_EQ(GameContext::gameContext->gameObject()->scene()->name(), "Play1");
    EXPECT_EQ(PlayerManager::Instance, players);
    EXPECT_EQ(PlayerManager::Instance->player.coins, 1001);
    EXPECT_EQ(CarManager::Instance->currentCar->id, 1);
    EXPECT_NE(GameInterface::gameInterface, nullptr);
}

TEST_F(GameContextTest, KeepAliveObjectSurvivesLoadsAndItsCopiesGo) {
    AddScene("Menu", 0, [] {
        auto* keeper = engine::GameObject::Create("Keeper");
        // The child shows that the whole hierarchy under a kept object survives, not just its
        // root.
        engine::GameObject::Create("Child", keeper->transform());
        keeper->AddComponent<LoadLevelUnDestroy>();
        // Scenery has no keep-alive component and serves as the counterexample.
        engine::GameObject::Create("Scenery");
    });
    AddScene("Play0", 1, [] { engine::GameObject::Create("Road"); });
    Start("Menu");
    ASSERT_TRUE(LoadLevelUnDestroy::Instance);
    // A weak handle turns empty when its object is destroyed, so the test can check survival
    // without touching freed memory.
    engine::Weak<engine::GameObject> first = LoadLevelUnDestroy::Instance;

    for (const char* scene : {"Play0", "Menu", "Menu"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        // Stops the test here if the object is gone, because the checks below dereference it.
        ASSERT_TRUE(first);
        EXPECT_EQ(LoadLevelUnDestroy::Instance, first);
        // Comparing the whole list rules out a second Keeper as well as a replaced one.
        EXPECT_EQ(RootsNamed("Keeper"), std::vector<engine::GameObject*>{first.get()});
        EXPECT_NE(first->transform()->Find("Child"), nullptr);
    }
    // Menu was loaded three times and created a Scenery each time; a count of 1 shows that the
    // earlier ones went with their scenes.
    EXPECT_EQ(RootsNamed("Scenery").size(), 1u);
}
