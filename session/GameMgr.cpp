#include "session/GameMgr.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "foundation/CarManager.h"
#include "foundation/GameContext.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/SetManager.h"
#include "session/GamePlay.h"
#include "session/InputSystem.h"
#include "session/LineCarAudio.h"
#include "session/LineCarControl.h"
#include "session/SessionTraffic.h"
#include "traffic/PoolW.h"
#include "traffic/SpawnParent.h"

using engine::Vec3;

namespace {

// The boot object creates the session manager through this hook, after the
// maps and before the resource cache. GameContext.h is included above, so its
// hook is initialised before this assignment runs.
const bool kBootHookInstalled = [] {
    GameContext::createSessionManager = &GameMgr::CreateIfMissing;
    return true;
}();

Map::Type CurrentMode() {
    auto* maps = MapManager::Instance;
    return maps && maps->currentMap ? maps->currentMap->type : Map::Type::One;
}

}  // namespace

GameMgr::GameMgr() : screens_(std::make_shared<SessionScreens>()) {
    (void)kBootHookInstalled;
    Instance = this;
    SessionTraffic::Install();
}

GameMgr::~GameMgr() {
    if (Instance == this) Instance = nullptr;
}

void GameMgr::CreateIfMissing() {
    if (!Instance) new GameMgr();
}

void GameMgr::ResetInstance() {
    delete Instance;
}

void GameMgr::SetScreens(std::shared_ptr<SessionScreens> screens) {
    screens_ = screens ? std::move(screens) : std::make_shared<SessionScreens>();
}

void GameMgr::ResetCounters() {
    score = 0;
    coins = 0;
    coinsPaid = 0;
    distance = 0;
    miss = 0;
    highSpeedAll = 0;
    highSpeedOnce = 0;
    time = 60;
    timer = 1;
    over = false;
}

void GameMgr::InitPlayer() {
    ResetCounters();
    useFull = false;
    menuBack = false;
    start = false;
    runEnd = RunEnd::None;
    crashes = 0;
    runStartTime = engine::Time::time();

    LineCarControl* car = lineCarControl.get();
    if (!car) return;

    if (auto* cars = CarManager::Instance; cars && cars->currentCar) {
        const Car& stats = *cars->currentCar;
        car->MaxSpeed = stats.MaxSpeed();
        car->Brake = stats.Brake();
        car->Acc = stats.Acc();
        car->Fuel = stats.Fuel();
    }

    if (auto* settings = SetManager::Instance) {
        settings->mirrorList.clear();
        settings->mirrorList.emplace_back(car->backCamera.get());
        settings->SetUseMirrors(settings->UseMirrors());
    }

    GamePlay* level = GamePlay::Instance;
    cameraParent = {car->cameraFollow1, car->cameraFollow2,
                    level ? level->CameraFollow3 : engine::Weak<engine::Transform>(),
                    car->cameraFollow3};
    currentCameraParentIndex = SetManager::Instance ? SetManager::Instance->CameraType() : 0;
    bool validIndex = currentCameraParentIndex >= 0 && currentCameraParentIndex < CameraCount;
    tran = validIndex ? cameraParent[currentCameraParentIndex] : engine::Weak<engine::Transform>();
    ApplyBodyTilt(currentCameraParentIndex);

    if (level) follow3 = level->follow;

    screens_->UpdateFull(car->Fuel);
    screens_->SetDefController();
    screens_->ShowTimeOrDisantce(CurrentMode() == Map::Type::Timer);

    if (auto* rb = car->rigi.get()) rb->isKinematic = false;
    if (auto* col = car->collider.get()) col->isTrigger = false;
    car->useFull = false;
    if (auto* input = InputSystem::inputSystem) input->lineCarControl = car;

    spawnParentTemp = car->transform()->position();
}

void GameMgr::GameUpdate() {
    LineCarControl* car = lineCarControl.get();
    if (!car) return;
    const float dt = engine::Time::deltaTime();
    const Vec3 carPos = car->transform()->position();

    currentSpeed = car->speed * 3.6f;
    if (currentSpeed >= HighSpeed) highSpeedAll += dt;
    if (currentSpeed >= HighSpeed) {
        highSpeedOnce += dt;
        screens_->UpdateHighSpeed(highSpeedOnce);
        screens_->ShowOrHideHighSpeed(true);
    } else {
        highSpeedOnce = 0;
        screens_->ShowOrHideHighSpeed(false);
    }

    if (auto* zone = triggerScoreCar.get()) zone->transform()->SetPosition(carPos);

    // The reserve refills slowly while the boost is off; the car drains it too
    // while boosting.
    if (!useFull) {
        car->Fuel += 0.1f * dt;
        if (auto* cars = CarManager::Instance; cars && cars->currentCar)
            car->Fuel = std::min(car->Fuel, cars->currentCar->Fuel());
        screens_->UpdateFull(car->Fuel);
    } else if (car->Fuel > 0) {
        car->Fuel -= dt;
        screens_->UpdateFull(car->Fuel);
    }

    screens_->UpdateCurrentSpeed(currentSpeed);
    screens_->UpdateGear(car->m_GearNum);

    GamePlay* level = GamePlay::Instance;
    if (level) {
        follow3.z = carPos.z - level->follow.z;
        if (auto* anchor = level->CameraFollow3.get()) anchor->SetPosition(follow3);
    }

    spawnParentTemp.z = carPos.z + 100;
    if (auto* row = spawnParent.get()) {
        row->transform()->SetPosition(spawnParentTemp);
        if (start) row->SpawnCar();
    }

    if (level) distance = (carPos.z - level->transform()->position().z) * 0.001f;

    if (CurrentMode() == Map::Type::Timer) UpdateTime();

    ChangeCameraPosition();
}

void GameMgr::UpdateTime() {
    // An ended run keeps its clock until it is continued: in the second before
    // the crash panel stops game time (or with no game-over screen at all) the
    // clock must not end the run, and pay its coins, once more.
    if (runEnded()) return;
    const float dt = engine::Time::deltaTime();
    // Fifty 0.02 s steps make a clock second; summing them in float leaves a
    // crumb of about 1e-7, which must not stretch every second by a step.
    constexpr float kCrumb = 1e-4f;
    if (addTime) {
        timer += 5 * dt;
        if (timer >= 1 - kCrumb) {
            time += 1;
            timer -= 1;
            screens_->UpdateTime(time);
        }
    } else {
        timer -= dt;
        if (timer <= kCrumb) {
            timer = 1;
            time -= 1;
            screens_->UpdateTime(time);
            if (time <= 0) CarTimeOver();
        }
    }
}

void GameMgr::ChangeCameraPosition() {
    LineCarControl* car = lineCarControl.get();
    engine::Transform* anchor = tran.get();
    engine::Transform* container = car ? car->cameraContnier.get() : nullptr;
    if (!anchor || !container) return;
    if (container->parent() != anchor) {
        container->SetParent(anchor, true);
        return;
    }
    if (container->localPosition->Magnitude() > 0.001f) {
        const float t = 10 * engine::Time::deltaTime();
        container->localPosition = Vec3::Lerp(container->localPosition, Vec3::zero(), t);
        container->SetRotation(engine::Quat::Lerp(container->rotation(), anchor->rotation(), t));
    }
}

void GameMgr::UpdateScore() {
    screens_->UpdateScore(score);
}

void GameMgr::CarFull(bool b) {
    LineCarControl* car = lineCarControl.get();
    if (!car) return;
    const bool wasBoosting = car->useFull;
    car->useFull = b;
    engine::AudioSource* sound = car->fullAudioSource.get();
    engine::GameObject* flame = car->flame.get();
    if (b) {
        // A second input pressing a boost already running (two fingers, mouse
        // and key) adds nothing: the gain is given once and taken back once.
        if (wasBoosting) return;
        if (car->Fuel > 0) {
            if (sound) sound->Play();
            car->MaxSpeed += BoostSpeedGain;
            if (flame) flame->SetActive(true);
        } else {
            car->useFull = false;
        }
    } else {
        if (sound) sound->Stop();
        if (flame) flame->SetActive(false);
        // When the car's own step found the tank dry it has already taken the
        // gain back (and stopped boosting). A boost still running gives it back
        // here, even when this step's drain has just emptied the tank before the
        // car could notice; a release without a running boost has nothing to undo.
        if (wasBoosting) car->MaxSpeed -= BoostSpeedGain;
    }
}

void GameMgr::SetCameraParent() {
    currentCameraParentIndex += 1;
    if (currentCameraParentIndex >= CameraCount || currentCameraParentIndex < 0)
        currentCameraParentIndex = 0;
    tran = cameraParent[currentCameraParentIndex];
    ApplyBodyTilt(currentCameraParentIndex);
}

void GameMgr::SetCameraParent(int index) {
    if (index < 0 || index >= CameraCount) return;
    tran = cameraParent[index];
    ApplyBodyTilt(index);
}

void GameMgr::ApplyBodyTilt(int index) {
    LineCarControl* car = lineCarControl.get();
    if (!car) return;
    switch (index) {
        case 0:
            car->bodyRotationY = 3;
            car->bodyRotationX = 0;
            car->bodyRotationZ = car->isMoto ? -15.0f : 1.5f;
            break;
        case 1:
            car->bodyRotationY = 4;
            car->bodyRotationX = 2;
            car->bodyRotationZ = 4;
            break;
        case 2:
            car->bodyRotationY = 5;
            car->bodyRotationX = 2;
            car->bodyRotationZ = 4;
            break;
        default:
            break;  // position 3 keeps the previous tilt
    }
}

void GameMgr::SetCarRearLight(bool on) {
    if (LineCarControl* car = lineCarControl.get())
        if (auto* lights = car->rearLight.get()) lights->SetActive(on);
}

int GameMgr::SettleRun() {
    int best = -1;
    if (auto* players = PlayerManager::Instance) {
        Player& p = players->player;
        switch (CurrentMode()) {
            case Map::Type::One:
                if (p.Score0() < score) p.SetScore0(score);
                best = p.Score0();
                break;
            case Map::Type::Two:
                if (p.Score1() < score) p.SetScore1(score);
                best = p.Score1();
                break;
            case Map::Type::Timer:
                if (p.Score2() < score) p.SetScore2(score);
                best = p.Score2();
                break;
            case Map::Type::No:
                break;  // free driving keeps no best score
        }
        // A continued run ends again later: what it paid then is not paid twice.
        PayOwedCoins();
    }
    screens_->UpdateOverInfo(score, coins, best, distance, static_cast<float>(miss), highSpeedAll);
    return best;
}

void GameMgr::PayOwedCoins() {
    auto* players = PlayerManager::Instance;
    if (!players) return;
    if (coins > coinsPaid) players->AddCoins(coins - coinsPaid);
    coinsPaid = coins;
}

void GameMgr::EndRun(RunEnd how) {
    runEnd = how;
    if (onRunEnded) onRunEnded(how);
}

void GameMgr::CarCollisionOver(engine::GameObject* obj) {
    SettleRun();
    if (obj)
        if (auto* pool = PoolW::Instance) pool->HideAICar(obj);
    screens_->ShowCrashOver();
    ++crashes;
    EndRun(RunEnd::Crash);
}

void GameMgr::CarTimeOver() {
    SettleRun();
    screens_->ShowTimeOver();
    EndRun(RunEnd::Time);
}

void GameMgr::CotinueGame() {
    engine::Time::SetTimeScale(1);
    over = false;
    runEnd = RunEnd::None;
    LineCarControl* car = lineCarControl.get();
    if (!car) return;
    // The body, with its wheels, back on the car; a later crash slides from there.
    car->PutBodyBack();
    if (auto* rb = car->rigi.get()) rb->isKinematic = false;
    if (auto* col = car->collider.get()) col->isTrigger = false;
    if (auto* engineSound = car->lineCarAudio.get())
        if (auto* src = engineSound->source.get()) src->Play();
}

void GameMgr::StartGame() {
    engine::Time::SetTimeScale(1);
    ResetCounters();
    screens_->SetDefController();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}
