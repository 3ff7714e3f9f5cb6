#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "foundation/GameState.h"
#include "foundation/SceneName.h"
#include "session/SessionScreens.h"

class LineCarControl;
class SpawnParent;

/// The manager of a run: one plain object for the whole process that holds
/// the counters of the current run, the link to the player's car, the camera
/// anchors and the flags the screens and the traffic read. The level start-up
/// calls GameUpdate once per physics step; the endings settle the best score
/// and pay the run's coins into the profile.
///
/// Everything that points into a scene is a weak reference: the manager
/// outlives every scene load, and a stale pointer must read as empty.
class GameMgr {
public:
    /// How the current run ended.
    enum class RunEnd {
        /// Still going (or continued after a watched video).
        None,
        /// A counting crash into traffic.
        Crash,
        /// The Timer-mode clock ran out.
        Time,
    };

    /// Number of camera positions of a run.
    static constexpr int CameraCount = 4;
    /// Top-speed gain of the boost, km/h.
    static constexpr float BoostSpeedGain = 20.0f;
    /// Speed from which passes score and the high-speed time counts, km/h.
    static constexpr float HighSpeed = 80.0f;

    /// The live manager; set by the constructor, never cleared by the game.
    static inline GameMgr* Instance = nullptr;

    GameMgr();
    ~GameMgr();
    GameMgr(const GameMgr&) = delete;
    GameMgr& operator=(const GameMgr&) = delete;

    /// Creates the manager when there is none (the boot object's call).
    static void CreateIfMissing();
    /// Frees the live manager so a test can start from a fresh process state.
    static void ResetInstance();

    /// The player's car of the current run (set by the level start-up).
    engine::Weak<LineCarControl> lineCarControl;
    /// Traffic spawn row of the current driving scene.
    engine::Weak<SpawnParent> spawnParent;
    /// The near-pass score volume; it registers itself when it starts.
    engine::Weak<engine::GameObject> triggerScoreCar;
    /// True: the menu scene opens on the main menu; false: on the garage.
    bool menuBack = true;
    /// Traffic spawning is on (raised when the countdown ends).
    bool start = false;
    /// Every traffic car keeps its lane (mode One).
    bool police = false;
    /// Scene loaded by the pause screen's quit.
    std::string garageName = SceneName::Garage;
    /// Car speed in km/h, refreshed every physics step.
    float currentSpeed = 0;
    int score = 0;
    /// Distance of the run in km.
    float distance = 0;
    /// Near passes of the run.
    int miss = 0;
    /// Seconds of the run spent at 80 km/h or more.
    float highSpeedAll = 0;
    /// Seconds of the current unbroken stretch at 80 km/h or more.
    float highSpeedOnce = 0;
    /// Coins earned in the run, paid into the profile when it ends.
    int coins = 0;
    /// Of coins, those already paid into the profile by an earlier ending of
    /// this run (a continued crash); an ending pays only the rest.
    int coinsPaid = 0;
    /// Base speed of traffic cars, m/s.
    float aiSpeed = 8;
    /// Most traffic cars on the road at once.
    int aiNum = 10;
    /// The camera anchor in use.
    engine::Weak<engine::Transform> tran;
    /// The camera anchors of the run: car front, car second, scene, car third.
    std::array<engine::Weak<engine::Transform>, CameraCount> cameraParent;
    /// Index of `tran` in `cameraParent`; the car's motion reads it too.
    int currentCameraParentIndex = 0;
    /// Position given to the scene camera anchor each step.
    engine::Vec3 follow3;
    /// Position given to the traffic spawn row each step.
    engine::Vec3 spawnParentTemp;
    /// The boost button is held.
    bool useFull = false;
    /// The run has ended in a crash: no more scoring, the car slides.
    bool over = false;
    /// Timer-mode clock in whole seconds.
    int time = 60;
    /// The car is inside a time-bonus volume.
    bool addTime = false;
    /// Fraction of the current clock second.
    float timer = 1;

    // --- what a driver and a run summary read ---
    /// How the run ended; None while it goes on.
    RunEnd runEnd = RunEnd::None;
    /// Run-ending crashes of the run, continued ones included.
    int crashes = 0;
    /// Game time when the run was set up.
    double runStartTime = 0;
    /// Called once each time a run ends, after the ending is settled (a crash
    /// calls it from inside the physics contact).
    std::function<void(RunEnd)> onRunEnded;
    bool runEnded() const { return runEnd != RunEnd::None; }

    ::GameState GameState() const { return gameState_; }
    void SetGameState(::GameState state) { gameState_ = state; }

    /// Installs the screens the run feeds; nullptr goes back to none.
    void SetScreens(std::shared_ptr<SessionScreens> screens);
    SessionScreens& Screens() const { return *screens_; }

    /// Sets up a run for the car already in `lineCarControl`.
    void InitPlayer();
    /// Advances the run by one physics step.
    void GameUpdate();
    /// Passes the score to the HUD (after the near-pass volume raised it).
    void UpdateScore();
    /// Boost on (b true) or off; the HUD sets `useFull` to b just before.
    void CarFull(bool b);
    /// Steps to the next camera anchor, wrapping after the last.
    void SetCameraParent();
    /// Uses anchor index without touching `currentCameraParentIndex`.
    void SetCameraParent(int index);
    /// Shows or hides the car's brake lights.
    void SetCarRearLight(bool on);
    /// Ends the run after a crash into the traffic car obj.
    void CarCollisionOver(engine::GameObject* obj);
    /// Ends a Timer run whose clock ran out.
    void CarTimeOver();
    /// Continues the run after a watched rewarded video.
    void CotinueGame();
    /// Restarts the run by reloading the active scene.
    void StartGame();

    /// Advances the Timer-mode clock by one step.
    void UpdateTime();
    /// Eases the camera container into the current anchor.
    void ChangeCameraPosition();

    /// Pays into the profile the run's coins not yet paid by an ending;
    /// used when the program stops a run under way at its time limit.
    void PayOwedCoins();

private:
    void ResetCounters();
    void ApplyBodyTilt(int index);
    /// Raises the mode's best score and pays the coins; returns the best after this run.
    int SettleRun();
    void EndRun(RunEnd how);

    ::GameState gameState_ = ::GameState::HOME;
    std::shared_ptr<SessionScreens> screens_;
};
