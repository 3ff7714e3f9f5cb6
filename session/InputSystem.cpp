/*
 * Update reduces the active control type to a single steerInput, and FixedUpdate hands the latest
 * value to the car with throttle and brake. GameMgr::InitPlayer supplies the car through the
 * static inputSystem pointer, so this object must have woken by then; without a car both updates
 * return early.
 */
#include "session/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "session/GameMgr.h"
#include "session/LineCarControl.h"
#include "session/SteeringWheel.h"

using engine::Mathf;

namespace {

void Show(const engine::Weak<engine::GameObject>& group, bool shown) {
    if (auto* go = group.get()) go->SetActive(shown);
}

}  // namespace

void InputSystem::Awake() {
    inputSystem = this;
}

void InputSystem::OnDestroy() {
    if (inputSystem == this) inputSystem = nullptr;
}

void InputSystem::FixedUpdate() {
    LineCarControl* car = lineCarControl.get();
    if (!car) return;
    // Before the countdown ends the car coasts (and the speed floor keeps it rolling).
    if (GameMgr::Instance && GameMgr::Instance->start)
        car->Move(steerInput, motorInput, handBrake);
    else
        car->Move(0, 0, 0);
}

void InputSystem::Update() {
    if (!lineCarControl) return;
    const float dt = engine::Time::deltaTime();
    if (accelInput) {
        // With a 0.02 s frame and 0.5 s smoothing, each frame closes 4% of the gap to the new
        // reading.
        curAc = engine::Vec3::Lerp(curAc, engine::Input::acceleration(), dt / accelSmooth);
        // At gain 10, a smoothed x of 0.1 already gives full steering.
        GetAxisH = Mathf::Clamp(accelSensibility * curAc.x, -1.0f, 1.0f);
        steerInput = GetAxisH;
    } else if (sWheelControl) {
        if (auto* wheel = steeringWheel.get()) steerInput = wheel->GetClampedValue();
    } else if (arrowInput) {
        // Pressing one side while steered to the other jumps to centre first.
        if (left) steerInput = Mathf::Clamp(steerInput - 5 * dt, -1.0f, 0.0f);
        // From -0.6 with dt 0.02 the sum is -0.5, which the clamp lifts straight to 0.
        if (right) steerInput = Mathf::Clamp(steerInput + 5 * dt, 0.0f, 1.0f);
        // Eases back to centre, losing 10% of the remaining steering per 0.02 s frame.
        if (!left && !right) steerInput = Mathf::Lerp(steerInput, 0, 5 * dt);
    }
}

void InputSystem::SwitchController(int i) {
    // Clearing all three first keeps at most one type active whichever case follows.
    accelInput = false;
    arrowInput = false;
    sWheelControl = false;
    switch (i) {
        case 0:
            Show(wControll, false);
            Show(aControll, false);
            Show(gControll, true);
            accelInput = true;
            break;
        case 1:
            Show(wControll, false);
            Show(aControll, true);
            Show(gControll, false);
            arrowInput = true;
            break;
        case 2:
            Show(wControll, true);
            Show(aControll, false);
            Show(gControll, false);
            sWheelControl = true;
            break;
        default:
            break;
    }
}

void InputSystem::Brake(bool state) {
    // The brake value waits for the next fixed step, while the lights change at once.
    handBrake = state ? 1 : 0;
    if (GameMgr::Instance) GameMgr::Instance->SetCarRearLight(state);
}
