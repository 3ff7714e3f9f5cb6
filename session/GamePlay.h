#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

class PoliceCar;
class SpawnParent;

/// The start-up object of a driving scene, placed at the start point of the
/// road: it places the player's chosen car, wires it to the session manager,
/// prepares the police car, and then drives the run, calling
/// GameMgr::GameUpdate once per physics step and bringing the police in the
/// first time the player reaches 80 km/h.
class GamePlay : public engine::Component {
public:
    /// Resource loaded when the scene has no police car of its own.
    static constexpr const char* PoliceCarResource = "PoliceCar";
    /// Height of the scene camera anchor above the start point.
    static constexpr float CameraHeight = 7;
    /// Distance of the scene camera anchor behind the car.
    static constexpr float CameraBehind = 8.05f;
    /// The police car joins this far behind the player.
    static constexpr float PoliceBehind = 20;
    /// Police speed when it joins, m/s.
    static constexpr float PoliceStartSpeed = 25;

    /// The start-up object of the current driving scene.
    static inline GamePlay* Instance = nullptr;

    /// Traffic spawn row of the scene (authored).
    engine::Weak<SpawnParent> spawnParent;
    /// The scene camera anchor, third camera position of a run (authored).
    engine::Weak<engine::Transform> CameraFollow3;
    /// Offset of the scene camera anchor, set at start-up.
    engine::Vec3 follow;
    /// The scene's police car (authored, or made at start-up when absent).
    engine::Weak<PoliceCar> policeCar;
    /// Lane reference handed to the police car (authored).
    engine::Weak<engine::Transform> roads;
    /// Lane markers handed to the police car (authored).
    std::vector<engine::Weak<engine::Transform>> roadWay;

    /// The player's car made at start-up.
    engine::Weak<engine::GameObject> playerCar;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void PreparePoliceCar();
};
