#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "traffic/PlayerCar.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine
class LineCarAudio;

/// The player's vehicle (car or motorbike), an arcade mover: its forward
/// speed is one number that the pedals integrate, and each physics step the
/// object is translated along its own axes while the visible body leans and
/// pitches. The rigid body and collider only report contacts. A simulated
/// five-gear box turns the speed into gear, revs and needle angles. In the
/// menu scene the same model is only a display piece.
class LineCarControl : public PlayerCar {
public:
    static constexpr int NoOfGears = 5;
    /// Speed floor, m/s (28 km/h): braking never goes below it.
    static constexpr float MinSpeed = 7.77778f;
    /// km/h to m/s as the top-speed pin uses it.
    static constexpr float KmhToMs = 0.27778f;

    // --- authored with the model ---
    bool isMoto = false;
    /// The visible body; leans, pitches and slides back after a crash.
    engine::Weak<engine::Transform> Body;
    /// Wheel models, spun while driving.
    std::vector<engine::Weak<engine::Transform>> wheelMesh;
    /// Cockpit steering wheel, or the handlebar of a motorbike.
    engine::Weak<engine::Transform> steeringWheel;
    /// Yaw of the steering-wheel model in the tilt control type, degrees.
    float steery = 0;
    /// Steering-wheel or handlebar turn at full steer, degrees.
    float maxSteerAngle = 45;
    /// Base Euler angles of a motorbike's handlebar.
    float motoX = 0, motoY = 0, motoZ = 0;
    /// Motorbike only: the camera node that slides and rolls with the steering.
    engine::Weak<engine::Transform> cameraTransform;
    /// Camera anchors carried by the car (camera positions 0, 1 and 3).
    engine::Weak<engine::Transform> cameraFollow1, cameraFollow2, cameraFollow3;
    /// The container of the run's camera.
    engine::Weak<engine::Transform> cameraContnier;
    /// Decorations hidden in the menu scene (optional).
    engine::Weak<engine::Transform> shadow;
    engine::Weak<engine::GameObject> hand;
    /// Rear-view mirror camera object.
    engine::Weak<engine::GameObject> backCamera;
    /// Brake lights.
    engine::Weak<engine::GameObject> rearLight;
    /// Boost flame.
    engine::Weak<engine::GameObject> flame;
    /// Speedometer and rev-counter needles.
    engine::Weak<engine::Transform> speedPointer, gearPointer;
    /// Rate of the body's turn towards its target.
    float bodyRotationSpeed = 5;
    /// Magnitude of the push of cameraFollow1 along the car.
    float camerZ = 0;
    /// Extra engine pitch while accelerating.
    float pitch = 0;

    // --- found or made when the car wakes ---
    /// The child named "Light".
    engine::Weak<engine::GameObject> light;
    // The front zone, tsf, is kept by PlayerCar.
    engine::Weak<LineCarAudio> lineCarAudio;
    engine::Weak<engine::Rigidbody> rigi;
    engine::Weak<engine::Collider> collider;
    /// Plays the boost sound.
    engine::Weak<engine::AudioSource> fullAudioSource;

    // --- driving state ---
    /// Forward speed, m/s.
    float speed = 0;
    /// Top speed, km/h (raised by 20 while boosting).
    float MaxSpeed = 0;
    /// Acceleration and braking, m/s per second.
    float Acc = 0;
    float Brake = 0;
    /// Boost reserve, seconds.
    float Fuel = 0;
    bool useFull = false;
    /// 1 while boosting.
    int full = 0;
    /// Gear index, 0 to NoOfGears - 1.
    int m_GearNum = 0;
    /// Progress through the current gear's speed band, smoothed.
    float m_GearFactor = 0;
    /// Engine rev value, 0 to 1.
    float Revs = 0;
    /// Body-pitch factor, 0 to 1.
    float f = 0;
    /// Body pitch, yaw and roll amplitudes, degrees (set per camera position).
    float bodyRotationX = 0, bodyRotationY = 0, bodyRotationZ = 0;
    engine::Quat target;
    engine::Quat wheelTarget;
    /// False for tilt control, true for buttons and wheel.
    bool wheelControl = false;
    /// Lateral gain: 25 for a car, 40 for a motorbike.
    int Xspeed = 25;
    /// How far the body has slid back since the crash; the wheels and the
    /// shadow slide with it. Back to 0 when the run continues.
    float overZ = 0;
    /// Rest angle of the speedometer needle.
    float speedPointerAngleZ = 0;
    /// Last angle given to the rev needle.
    float gearPoniterAngleZ = 0;
    /// Start angles of the rev needle in gears 1 to 4.
    float gear1AngleZ = 96.5f, gear2AngleZ = 62.5f, gear3AngleZ = 28.5f, gear4AngleZ = -4.5f;
    /// Wall-scrape accumulator, seconds.
    float timer = 0;

    /// Speed in km/h.
    float CurrentSpeed() const override { return speed * 3.6f; }
    /// 1 - (1 - x)^2.
    static float CurveFactor(float x) { return 1 - (1 - x) * (1 - x); }
    /// Unclamped blend (1 - v) * from + v * to.
    static float ULerp(float from, float to, float v) { return (1 - v) * from + v * to; }

    /// One driving step: steer in [-1, 1], accel in [0, 1], brake 0 or 1.
    void Move(float steer, float accel, int brake);

    /// Puts the slid body, wheels and shadow back on the car after a crash
    /// (the run continues) and starts the next slide from nothing.
    void PutBodyBack();

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;

private:
    // The phases of Move, in the order it runs them.
    void TurnSteeringWheel(float steer, float dt);
    void ChangeSpeed(float accel, int brake, float dt);
    void SlideAfterCrash(float dt);
    void DriveAhead(float steer, float dt);
    void CalculateGearFactor();
    void CalculateRevs();
    void GearChanging();
    void SetPointerAngle();
    /// Top-speed fraction of the current speed.
    float SpeedFraction() const;
    void PlayAt(const char* sound);
    /// Moves the wheels and the shadow back by slide from where they sit on the car.
    void SlideUnderBody(float slide);

    std::vector<engine::Vec3> wheelHome_;
    engine::Vec3 shadowHome_;

    // The last angle written to a needle and the rotation stamp it left. A
    // needle nobody turned since, given the same angle again, would be
    // written what it holds already (for the speed needle, whose other
    // angles are read back from its rotation, only once such a write has
    // left the rotation bit for bit as it was).
    struct NeedleWrite {
        const engine::Transform* on = nullptr;
        std::uint64_t at = 0;
        float z = 0;
        bool settled = false;
    };
    NeedleWrite speedNeedle_, revNeedle_;

    // The last world rotation written to a part (the body easing into its
    // lean, the steering wheel): what it was worked out from and whether it
    // left the part's rotation bit for bit as it was. Worked out again from
    // the same goal, the part's own rotation and every rotation above it
    // unwritten since, it would come out the same, and is not written again.
    struct TurnWrite {
        static constexpr int kDepth = 8;
        const engine::Transform* on = nullptr;
        std::uint64_t at = 0;
        engine::Quat goal;
        float rate = 0;
        std::array<const engine::Transform*, kDepth> above{};
        std::array<std::uint64_t, kDepth> aboveAt{};
        int depth = -1;
        bool settled = false;
        /// True when writing goal at rate to t again would change nothing.
        bool Holds(const engine::Transform* t, engine::Quat g, float r) const;
        /// Notes the write just made to t; before is its local rotation then.
        void Wrote(const engine::Transform* t, engine::Quat g, float r, engine::Quat before);
    };
    TurnWrite bodyTurn_, wheelTurn_;
};
