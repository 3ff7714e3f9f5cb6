/*
 * Reads the starting angles once, then overwrites the object's whole rotation every frame.
 */
#include "traffic/Rotate.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

using namespace engine;

void Rotate::Start() {
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    angle.y += 100.0f * Time::deltaTime();
    transform()->SetEulerAngles(angle);
}
