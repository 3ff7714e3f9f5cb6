#pragma once
#include <array>

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "traffic/AI.h"
#include "traffic/AIType.h"
#include "traffic/ProbeLayers.h"
#include "traffic/Way.h"

namespace engine {
class GameObject;
class Rigidbody;
struct Collision;
}  // namespace engine

/// A traffic car: drives straight along its own forward axis at its own
/// speed, and on a changing trip drifts into another lane from time to time.
/// Two short rays along the road and the zones on the car speed it up or slow
/// it down, so traffic bunches and spreads without any planning. Sits on the
/// root object of every traffic model, which carries the tag "AI", a collider
/// and a rigid body.
class CarAI : public AI {
public:
    /// Behaviour of the current trip.
    AIType type = AIType::Vertical;
    /// Current lane; set by the spawner, changed by lane changes.
    Way way = Way::One;
    /// World x of the lanes, taken from the road when the car wakes.
    std::array<float, 4> roadWay{};
    /// Forward speed, world units per second; never below 0 (a car that
    /// brakes to a stand stays standing, it does not drive backwards).
    float speed = 0;
    /// Changes the speed by dv, holding it at 0 from below.
    void ChangeSpeed(float dv);
    /// Seconds since the last lane change ended.
    float timer = 0;
    /// Seconds to wait before the next lane change.
    float restimer = 0;
    /// A lane change is under way.
    bool change = false;
    /// World x of the target lane of the current change.
    float temp = 0;
    engine::Weak<engine::Rigidbody> rig;
    /// The brake-light model (authored).
    engine::Weak<engine::GameObject> lightRed;
    /// Seconds since the last ray probe.
    float t = 0;
    /// A car is close behind (the rear probe hit): speed up.
    bool addSpeed = false;
    /// A car is close ahead (the front probe hit): slow down.
    bool minSpeed = false;
    /// Layers the probes see: 2, 10 and 13.
    engine::LayerMask lm = ProbeLayers::mask;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    /// Prepares a new trip; the spawner calls it right after placing the car
    /// and setting `way`.
    void BeforeGetObject();
    /// Shows (b true) or hides the brake lights.
    void RedLight(bool b);
    /// Picks the target lane of a lane change: any lane, or in the two-way
    /// mode a lane on the car's own side of the road.
    void RandomWay();
    /// Casts the front and rear probes.
    void RayHit();

private:
    /// In the two-way mode lanes One and Two face the player.
    void FaceTraffic();
    void ChangeStep(float dt);
};
