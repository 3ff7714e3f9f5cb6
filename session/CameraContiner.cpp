/*
 * Each late update takes the car's x, keeps the camera's own y and subtracts distance from the
 * car's z: 50 with distance 8 gives 42.
 */
#include "session/CameraContiner.h"

#include "engine/time/Time.h"

void CameraContiner::Awake() {
    Instance = this;
}

void CameraContiner::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraContiner::LateUpdate() {
    if (auto* c = car.get()) {
        engine::Vec3 target = c->position();
        transform()->SetPosition(
            engine::Vec3(target.x, transform()->position().y, target.z - distance));
    } else {
        transform()->Translate(engine::Vec3(0, 0, 10 * engine::Time::deltaTime()));
    }
}
