/*
 * Start wires the scene once, in order: it instantiates the car from the prefab list indexed by
 * the current car's id, publishes the car and spawn row on GameMgr, lets InitPlayer set up the run
 * from them, then prepares the police car. From then on FixedUpdate advances GameMgr and
 * afterwards tests the car's speed. GameMgr reads this object back through Instance for the camera
 * offset and the start position that distance is measured from, so the pointer has to be set
 * before InitPlayer runs.
 */
#include "session/GamePlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/CarManager.h"
#include "foundation/GameContext.h"
#include "foundation/ResManager.h"
#include "foundation/SetManager.h"
#include "session/GameMgr.h"
#include "session/LineCarAudio.h"
#include "session/LineCarControl.h"
#include "session/SoundManager.h"
#include "traffic/PoliceCar.h"
#include "traffic/SpawnParent.h"

using engine::Vec3;

void GamePlay::Awake() {
    Instance = this;
}

void GamePlay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GamePlay::Start() {
    Instance = this;
    const Vec3 here = transform()->position();
    // The z part is positive because GameUpdate subtracts it: a car at z 100 puts the anchor at
    // 91.95. InitPlayer copies this offset, so it is filled in first.
    follow = Vec3(here.x, here.y + CameraHeight, CameraBehind);
    GameMgr* mgr = GameMgr::Instance;
    if (mgr) mgr->over = false;

    // The car last shown in the garage, in its stored colour and upgrades.
    engine::PrefabPtr model;
    if (auto* boot = GameContext::gameContext.get();
        boot && CarManager::Instance && CarManager::Instance->currentCar) {
        int id = CarManager::Instance->currentCar->id;
        // An id outside the list leaves model empty, which ends in the logged error below instead
        // of an out-of-range read.
        if (id >= 0 && id < static_cast<int>(boot->carModels.size())) model = boot->carModels[id];
    }
    LineCarControl* car = nullptr;
    if (model && *model) {
        engine::GameObject* go = engine::Instantiate(*model, here, transform()->rotation());
        playerCar = go;
        if (go) car = go->GetComponent<LineCarControl>();
        // The car drives in the colour the garage painted it.
        if (engine::Transform* body = go ? go->transform()->FindDeep("Body") : nullptr)
            if (auto* paint = body->gameObject()->GetComponent<engine::MeshRenderer>())
                paint->material()->SetColor("_DiffuseColor",
                                            CarManager::Instance->currentCar->color);
    }
    if (!car) engine::Debug::LogError("GamePlay: the current car's model has no LineCarControl");

    if (auto* row = spawnParent.get()) row->play = playerCar.get();
    if (mgr) {
        // InitPlayer and PreparePoliceCar both take the car from here, so this assignment precedes
        // them.
        mgr->lineCarControl = car;
        mgr->spawnParent = spawnParent;
    }

    // The mute switch governs the engine sound too.
    if (car && SetManager::Instance)
        if (LineCarAudio* audio = car->lineCarAudio.get())
            SetManager::Instance->AddAudio(audio->source.get());

    if (auto* sounds = SoundManager::Instance) sounds->StopBGM();

    // With no car, InitPlayer resets the counters and flags, then returns before it reaches the
    // cameras and HUD.
    if (mgr) mgr->InitPlayer();

    PreparePoliceCar();
}

void GamePlay::PreparePoliceCar() {
    // Stays true for a police car already in the scene, which is therefore active from the start.
    bool shown = true;
    if (!policeCar) {
        engine::PrefabPtr prefab;
        if (ResManager::Instance)
            prefab = ResManager::Instance->LoadResource(PoliceCarResource).As<engine::Prefab>();
        if (!prefab || !*prefab) {
            engine::Debug::LogError("GamePlay: no police car resource \"{}\"", PoliceCarResource);
            return;
        }
        engine::GameObject* go =
            engine::Instantiate(*prefab, transform()->position(), transform()->rotation());
        PoliceCar* police = go ? go->GetComponent<PoliceCar>() : nullptr;
        if (!police) {
            engine::Debug::LogError("GamePlay: the police car resource has no PoliceCar");
            return;
        }
        policeCar = police;
        police->road = roads;
        police->roadWays = roadWay;
        // A police car made here waits out of sight until the player is fast enough.
        shown = false;
    }
    PoliceCar* police = policeCar.get();
    GameMgr* mgr = GameMgr::Instance;
    police->player = mgr ? mgr->lineCarControl : engine::Weak<LineCarControl>();
    police->gameObject()->SetActive(shown);
}

void GamePlay::FixedUpdate() {
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr) return;
    mgr->GameUpdate();

    // The police join the first time the player reaches 80 km/h, in every mode.
    LineCarControl* car = mgr->lineCarControl.get();
    PoliceCar* police = policeCar.get();
    // The speed is in m/s, so 80 km/h is reached at about 22.2. Testing activeSelf keeps an active
    // police car from being moved back behind the player on later steps.
    if (car && police && car->speed * 3.6f >= GameMgr::HighSpeed &&
        !police->gameObject()->activeSelf()) {
        police->speed = PoliceStartSpeed;
        police->gameObject()->SetActive(true);
        const Vec3 here = transform()->position();
        // Uses the start point's x and y, not the player's: a player at z 300 gets the police at z
        // 280 on the start point's line.
        police->transform()->SetPosition(
            Vec3(here.x, here.y, car->transform()->position().z - PoliceBehind));
    }
}
