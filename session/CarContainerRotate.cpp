/*
 * Scales the yaw by frame time, so speed 90 completes a circle in four seconds.
 */
#include "session/CarContainerRotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void CarContainerRotate::Update() {
    transform()->Rotate(engine::Vec3(0, speed * engine::Time::deltaTime(), 0));
}
