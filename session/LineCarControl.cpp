/*
 * Turns steering and pedal input into movement, body lean, gear, revs and needle angles. Move
 * settles speed first, because the translation, the gear box and the needles all read it. A hard
 * frontal contact sets the over flag in GameMgr, and from then on Move runs SlideAfterCrash in
 * place of DriveAhead until the flag clears; PutBodyBack undoes that slide. Awake and Start have
 * to come before Move, since they record the needle's rest angle and the wheel and shadow
 * positions that later offsets are added to.
 */
#include "session/LineCarControl.h"

#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "foundation/MapManager.h"
#include "foundation/MusicName.h"
#include "foundation/SceneName.h"
#include "foundation/Tag.h"
#include "session/GameMgr.h"
#include "session/LineCarAudio.h"
#include "session/SoundManager.h"
#include "traffic/CarAI.h"
#include "traffic/TriggerStarFont.h"

using engine::Mathf;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr const char* kMenuScene = SceneName::Garage;

// With no GameMgr the answer is false, so a car without a session keeps driving.
bool RunIsOver() {
    return GameMgr::Instance && GameMgr::Instance->over;
}

bool ModeIsFreeDrive() {
    auto* maps = MapManager::Instance;
    return maps && maps->currentMap && maps->currentMap->type == Map::Type::No;
}

// Compares bytes rather than values: 0 and -0 count as different, and a NaN matches an identical
// NaN. A needless mismatch costs only one repeated write.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Angle between two directions in degrees.
float AngleBetween(Vec3 a, Vec3 b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    float d = Vec3::Dot(a.Normalized(), b.Normalized());
    return std::acos(Mathf::Clamp(d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace

// The part's own stamp and inputs are checked first, then each ancestor against the recorded
// chain. A turned or swapped parent or a longer chain fails inside the loop; the final comparison
// catches a chain that has become shorter.
bool LineCarControl::TurnWrite::Holds(const engine::Transform* t, Quat g, float r) const {
    if (!settled || on != t || at != t->localRotation.changedAt() || !SameBits(goal, g) ||
        !SameBits(rate, r))
        return false;
    int i = 0;
    for (const engine::Transform* p = t->parent(); p; p = p->parent(), ++i)
        if (i >= depth || above[static_cast<std::size_t>(i)] != p ||
            aboveAt[static_cast<std::size_t>(i)] != p->localRotation.changedAt())
            return false;
    return i == depth;
}

void LineCarControl::TurnWrite::Wrote(const engine::Transform* t, Quat g, float r, Quat before) {
    on = t;
    at = t->localRotation.changedAt();
    goal = g;
    rate = r;
    // An eased write starts from the part's own rotation, so the same inputs can still move it
    // further. Only a write that left the local rotation unchanged has reached its resting point
    // and may be skipped later.
    settled = SameBits(before, t->localRotation.get());
    depth = -1;
    if (!settled) return;  // still turning: nothing to hold on to
    depth = 0;
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) {
        // A chain of exactly kDepth parents is still recorded; one more clears settled, and the
        // part is then written on every step.
        if (depth == kDepth) {
            settled = false;  // too deep to keep
            return;
        }
        above[static_cast<std::size_t>(depth)] = p;
        aboveAt[static_cast<std::size_t>(depth)] = p->localRotation.changedAt();
        ++depth;
    }
}

void LineCarControl::Awake() {
    lineCarAudio = GetComponent<LineCarAudio>();
    // Read before SetPointerAngle first turns the needle, because each later angle is this rest
    // angle plus the speed's share of 180 degrees.
    if (auto* needle = speedPointer.get()) speedPointerAngleZ = needle->localEulerAngles().z;
    auto* boost = gameObject()->AddComponent<engine::AudioSource>();
    boost->playOnAwake = false;
    boost->loop = true;
    fullAudioSource = boost;
    rigi = GetComponent<engine::Rigidbody>();
    collider = GetComponent<engine::Collider>();

    if (engine::SceneManager::GetActiveScene().name() != kMenuScene) {
        if (auto* l = transform()->Find("Light")) {
            light = l->gameObject();
            l->gameObject()->SetActive(false);
        }
        if (auto* engineSound = lineCarAudio.get()) {
            engineSound->SetEnabled(true);
            if (auto* src = engineSound->source.get()) {
                src->SetEnabled(true);
                // The engine loop may have been set up while its source was
                // still off; it is to be heard from now on.
                if (!src->isPlaying()) src->Play();
            }
        }
    } else {
        if (auto* c = cameraContnier.get()) c->gameObject()->SetActive(false);
        if (auto* s = shadow.get()) s->gameObject()->SetActive(false);
        if (auto* h = hand.get()) h->SetActive(false);
        // A display piece makes no engine sound.
        if (auto* engineSound = lineCarAudio.get()) {
            if (auto* src = engineSound->source.get()) src->SetEnabled(false);
            engineSound->SetEnabled(false);
        }
    }
    Xspeed = isMoto ? 40 : 25;
}

void LineCarControl::Start() {
    if (auto* boost = fullAudioSource.get())
        if (auto* sounds = SoundManager::Instance) boost->clip = sounds->LoadClip(MusicName::dq);
    if (auto* body = Body.get()) body->localPosition = Vec3::zero();
    // A missing wheel still gets an entry, which keeps wheelHome_ index for index with wheelMesh.
    // Clearing first stops a second call from appending duplicates.
    wheelHome_.clear();
    for (auto& wheel : wheelMesh)
        wheelHome_.push_back(wheel.get() ? wheel.get()->localPosition.get() : Vec3::zero());
    if (auto* s = shadow.get()) shadowHome_ = s->localPosition;
}

// Positions are set from the recorded home rather than moved from where they are, so calls do not
// add up and a slide of 0 restores the home position. Callers pass the total slide, not the step's
// share.
void LineCarControl::SlideUnderBody(float slide) {
    for (std::size_t i = 0; i < wheelMesh.size() && i < wheelHome_.size(); ++i)
        if (auto* w = wheelMesh[i].get()) w->localPosition = wheelHome_[i] + Vec3(0, 0, -slide);
    if (auto* s = shadow.get()) s->localPosition = shadowHome_ + Vec3(0, 0, -slide);
}

void LineCarControl::PutBodyBack() {
    overZ = 0;
    if (auto* body = Body.get()) body->localPosition = Vec3::zero();
    SlideUnderBody(0);
}

void LineCarControl::Move(float steer, float accel, int brake) {
    const float dt = engine::Time::deltaTime();
    steer = Mathf::Clamp(steer, -1.0f, 1.0f);
    accel = Mathf::Clamp(accel, 0.0f, 1.0f);
    TurnSteeringWheel(steer, dt);
    // Has to precede the line below, which reads the full flag set here: while boosting, f is 1
    // even with no pedal pressed.
    ChangeSpeed(accel, brake, dt);
    f = Mathf::Clamp(accel + static_cast<float>(brake) + static_cast<float>(full), 0.0f, 1.0f);
    if (RunIsOver())
        SlideAfterCrash(dt);
    else
        DriveAhead(steer, dt);
    // Revs are worked out for the gear held on entry, and the shift follows, so a new gear shows
    // in the revs one step later. The needles come last and use the new gear with the factor from
    // before the shift.
    CalculateRevs();
    GearChanging();
    SetPointerAngle();
}

// Steering wheel, handlebar and the motorbike's camera node.
void LineCarControl::TurnSteeringWheel(float steer, float dt) {
    const Quat R = transform()->rotation();
    if (wheelControl) {
        wheelTarget = R * Quat::Euler(21, 0, -steer * maxSteerAngle);
        if (auto* w = steeringWheel.get())
            w->SetRotation(Quat::Lerp(w->rotation(), wheelTarget, 5 * dt));
    } else if (isMoto) {
        if (auto* w = steeringWheel.get())
            w->SetRotation(R * Quat::Euler(motoX, motoY, steer * maxSteerAngle + motoZ));
        if (auto* cam = cameraTransform.get()) {
            cam->localPosition =
                Vec3(Mathf::Lerp(cam->localPosition->x, 0.3f * steer, 2 * dt), 0, 0);
            cam->localRotation =
                Quat::Lerp(cam->localRotation, Quat::Euler(0, 0, -8 * steer), 2 * dt);
        }
    } else {
        if (auto* w = steeringWheel.get()) {
            const Quat turn = R * Quat::Euler(21, steery, -steer * maxSteerAngle);
            // The wheel is set directly, without easing, so the rate is a constant 1 and only the
            // goal and the rotation stamps decide whether to write.
            if (!wheelTurn_.Holds(w, turn, 1)) {
                const Quat before = w->localRotation;
                w->SetRotation(turn);
                wheelTurn_.Wrote(w, turn, 1, before);
            }
        }
    }
}

// Speed from the boost or the pedals.
void LineCarControl::ChangeSpeed(float accel, int brake, float dt) {
    if (useFull) {
        speed += 10 * dt;
        Fuel -= dt;
        full = 1;
        // Only the sign is chosen here and the authored or camera-set magnitude survives; fabs
        // makes it harmless to repeat on every step.
        bodyRotationX = -std::fabs(bodyRotationX);
        camerZ = std::fabs(camerZ);
        if (Fuel <= 0) {
            // The tank ran dry: take back the boost's top speed here, since
            // releasing the button later will find the tank empty.
            useFull = false;
            // While the run is on, DriveAhead pins speed to this lowered limit within the same
            // Move, so the extra speed is lost at once.
            MaxSpeed -= GameMgr::BoostSpeedGain;
            if (auto* boost = fullAudioSource.get()) boost->Stop();
            full = 0;
            bodyRotationX = std::fabs(bodyRotationX);
            if (auto* fl = flame.get()) fl->SetActive(false);
        }
        return;
    }
    full = 0;
    LineCarAudio* audio = lineCarAudio.get();
    auto easePitch = [&](float goal) {
        if (audio) audio->p = Mathf::Lerp(audio->p, goal, 10 * dt);
    };
    // The pedals are compared with exactly 0 and 1. A partial throttle such as 0.5 matches no
    // branch: speed and the pitch offset stay as they were, though f still becomes 0.5.
    if (brake == 0 && accel == 1) {
        speed += Acc * dt;
        bodyRotationX = -std::fabs(bodyRotationX);
        easePitch(pitch);
        camerZ = std::fabs(camerZ);
    } else if (brake == 1 && accel == 0) {
        speed -= Brake * dt;
        bodyRotationX = -std::fabs(bodyRotationX);
        easePitch(0);
        camerZ = -std::fabs(camerZ);
    } else if (brake == 0 && accel == 0) {
        speed -= 2 * dt;
        bodyRotationX = -std::fabs(bodyRotationX);
        easePitch(0);
        camerZ = -std::fabs(camerZ);
    } else if (brake == 1 && accel == 1) {
        // Both pedals brake, with the body pitched the other way.
        speed -= Brake * dt;
        bodyRotationX = std::fabs(bodyRotationX);
        easePitch(0);
        camerZ = std::fabs(camerZ);
    }
}

// Crash slide: the body slips back while the car rolls to a near stop.
void LineCarControl::SlideAfterCrash(float dt) {
    overZ += 20 * dt;
    if (auto* body = Body.get()) body->localPosition = Vec3(0, 0, -overZ);
    // The wheels and the shadow go with the body: it is one car that slides.
    SlideUnderBody(overZ);
    // With dt 0.02 the blend factor is 0.1, so 22 m/s becomes 20 and the next step starts from
    // there. The MinSpeed floor is applied only in DriveAhead, which lets the car drop below it
    // here.
    speed = Mathf::Lerp(speed, 2, 5 * dt);
    transform()->Translate(Vec3(0, 0, speed * dt));
}

void LineCarControl::DriveAhead(float steer, float dt) {
    engine::Transform* self = transform();
    // With MaxSpeed 180 the pin gives 180 * 0.27778, about 50 m/s. The floor is tested second, so
    // it wins if MaxSpeed is ever under 28 km/h.
    if (speed * 3.6f >= MaxSpeed) speed = MaxSpeed * KmhToMs;
    if (speed < MinSpeed) speed = MinSpeed;

    int cameraIndex = GameMgr::Instance ? GameMgr::Instance->currentCameraParentIndex : 0;
    if (cameraIndex != 0) {
        self->Translate(Vec3(0, 0, speed * dt));
        for (auto& wheel : wheelMesh)
            if (auto* w = wheel.get()) w->Rotate(Vec3(speed, 0, 0));
    } else {
        // The front camera uses the steering-dependent forward factor (pi/2
        // when straight) and leaves the wheels still.
        self->Translate(Vec3(0, 0, speed * dt * std::acos(steer * 16 / 360 * 6.28f)));
    }
    // Sideways speed grows with forward speed. At full steer and Xspeed 25 the argument is about
    // 0.436 and asin gives 0.451, so 20 m/s forward means about 9 m/s sideways. Move clamps steer
    // to [-1, 1], which keeps the argument inside asin's domain: it reaches about 0.698 for Xspeed
    // 40.
    self->Translate(
        Vec3(speed * dt * std::asin(steer * static_cast<float>(Xspeed) / 360 * 6.28f), 0, 0));

    target = Quat::Euler(bodyRotationX * f, steer * bodyRotationY, steer * bodyRotationZ);
    if (auto* body = Body.get()) {
        // Eased into its lean, the body is handed the rotation it has.
        const float rate = dt * bodyRotationSpeed;
        // The rate contains dt, so a step of a different length never matches the recorded write
        // and the easing is worked out again.
        if (!bodyTurn_.Holds(body, target, rate)) {
            const Quat before = body->localRotation;
            body->SetRotation(Quat::Lerp(body->rotation(), target, rate));
            bodyTurn_.Wrote(body, target, rate, before);
        }
    }
    if (auto* cam = cameraFollow1.get())
        cam->localPosition = Vec3::Lerp(cam->localPosition, Vec3(0, 0, camerZ), 10 * dt);
}

float LineCarControl::SpeedFraction() const {
    if (MaxSpeed <= 0) return 0;
    return std::fabs(speed * 3.6f / MaxSpeed);
}

// Each gear owns a fifth of the speed range. At 25 m/s with MaxSpeed 180 the fraction is 0.5; gear
// 2 spans 0.4 to 0.6, so the goal is 0.5. The factor eases there, so a shift does not make it
// jump.
void LineCarControl::CalculateGearFactor() {
    const float band = 1.0f / NoOfGears;
    float goal = Mathf::InverseLerp(m_GearNum * band, (m_GearNum + 1) * band, SpeedFraction());
    m_GearFactor = Mathf::Lerp(m_GearFactor, goal, 5 * engine::Time::deltaTime());
}

// The top of the rev range is 1 in every gear, while the bottom rises along CurveFactor. Gear 2
// gives 0.4, so low is 1 - 0.6 * 0.6 = 0.64, and a gear factor of 0.5 yields revs of 0.82.
void LineCarControl::CalculateRevs() {
    CalculateGearFactor();
    float gearFraction = static_cast<float>(m_GearNum) / NoOfGears;
    float low = ULerp(0, 1, CurveFactor(gearFraction));
    float high = ULerp(1, 1, gearFraction);
    Revs = ULerp(low, high, m_GearFactor);
}

// Moves at most one gear per call. At a fraction of 0.5 gear 0 goes to 1, and the next call goes
// to 2, whose band holds 0.5. The index stays within 0 to NoOfGears - 1.
void LineCarControl::GearChanging() {
    const float band = 1.0f / NoOfGears;
    const float r = SpeedFraction();
    const float down = m_GearNum * band;
    const float up = (m_GearNum + 1) * band;
    if (m_GearNum > 0 && r < down) --m_GearNum;
    if (r > up && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void LineCarControl::SetPointerAngle() {
    // Both needles hold still at a steady speed; one written nothing new
    // since it was last written is left alone.
    auto untouched = [](const NeedleWrite& w, const engine::Transform* t, float z) {
        return w.on == t && w.at == t->localRotation.changedAt() && SameBits(w.z, z);
    };
    if (auto* needle = speedPointer.get()) {
        float fraction = MaxSpeed > 0 ? speed * 3.6f / MaxSpeed : 0;
        const float z = speedPointerAngleZ + fraction * 180;
        if (!(speedNeedle_.settled && untouched(speedNeedle_, needle, z))) {
            const Quat before = needle->localRotation;
            Vec3 e = needle->localEulerAngles();
            e.z = z;
            needle->SetLocalEulerAngles(e);
            // The stamp is read after the write; one read earlier would make this write look like
            // someone else's turn of the needle.
            speedNeedle_ = {needle, needle->localRotation.changedAt(), z,
                            SameBits(before, needle->localRotation.get())};
        }
    }
    float a;
    switch (m_GearNum) {
        case 0:
            a = Mathf::Lerp(131, -70, 1 - m_GearFactor);
            break;
        case 1:
            // Starts at the gear's own angle and sweeps to -70 as the factor rises: halfway
            // through gear 1 it stands at 13.25 degrees.
            a = Mathf::Lerp(gear1AngleZ, -70, m_GearFactor);
            break;
        case 2:
            a = Mathf::Lerp(gear2AngleZ, -70, m_GearFactor);
            break;
        case 3:
            a = Mathf::Lerp(gear3AngleZ, -70, m_GearFactor);
            break;
        default:
            a = Mathf::Lerp(gear4AngleZ, -70, m_GearFactor);
            break;
    }
    gearPoniterAngleZ = a;
    if (auto* needle = gearPointer.get(); needle && !untouched(revNeedle_, needle, a)) {
        needle->SetLocalEulerAngles(Vec3(0, 0, a));
        revNeedle_ = {needle, needle->localRotation.changedAt(), a, true};
    }
}

void LineCarControl::PlayAt(const char* sound) {
    if (auto* sounds = SoundManager::Instance) sounds->PlayAudio(sound, transform()->position());
}

void LineCarControl::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject;
    if (!other) return;
    if (other->CompareTag(Tag::AI)) {
        if (auto* sounds = SoundManager::Instance)
            sounds->PlayAudio(engine::Random::Range(0, 2) == 1 ? MusicName::medium_horn_0
                                                               : MusicName::medium_horn_1);
        PlayAt(MusicName::ZQ);

        // A crash counts when we are faster by more than 1 m/s or the other car
        // comes towards us, and only for a car right in front of us.
        CarAI* ai = other->GetComponentInParent<CarAI>();
        float otherSpeed = ai ? ai->speed : 0;
        // A car without a CarAI counts as standing still. Closing at 20 m/s on one doing 19.5 is
        // not hard, unless their headings differ by more than 90 degrees.
        bool hard = (speed - otherSpeed > 1) ||
                    AngleBetween(transform()->forward(), other->transform()->forward()) > 90;
        TriggerStarFont* front = tsf.get();
        // While the crash slide runs, a second contact must not end the run
        // (and pay its coins) again.
        if (hard && front && front->Check(other) && !ModeIsFreeDrive() && !RunIsOver()) {
            if (auto* sounds = SoundManager::Instance) sounds->PlayAudio(MusicName::Collsion);
            if (auto* engineSound = lineCarAudio.get())
                if (auto* src = engineSound->source.get()) src->Stop();
            if (!isMoto) {
                // From now on the car passes through everything. Done before the
                // ending is settled, so a run continued from within it stays solid.
                if (auto* rb = rigi.get()) rb->isKinematic = true;
                if (auto* col = collider.get()) col->isTrigger = true;
            }
            if (auto* mgr = GameMgr::Instance) {
                // Set before the call, so code run inside it already sees the run as over; set
                // afterwards, it would overwrite a continuation that clears the flag.
                mgr->over = true;
                mgr->CarCollisionOver(other);
            }
        }
    } else if (other->CompareTag(Tag::Wall)) {
        PlayAt(MusicName::ZQ);
    }
}

void LineCarControl::OnCollisionStay(const engine::Collision& c) {
    // The speed test also guards the division below. At 20 m/s the interval is 0.5 s; subtracting
    // it instead of zeroing the timer carries the remainder into the next interval.
    if (!c.gameObject || !c.gameObject->CompareTag(Tag::Wall) || speed <= 0) return;
    // One scrape sound per 10 m driven along the wall.
    timer += engine::Time::deltaTime();
    float every = 10 / speed;
    if (timer > every) {
        PlayAt(MusicName::ZQ);
        timer -= every;
    }
}
