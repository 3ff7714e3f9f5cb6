/*
 * Offsets the widget's local height by a timed curve.
 */
#include "traffic/CoinsJump.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

using namespace engine;

void CoinsJump::Awake() {
    rect = transform();
    pos = rect->localPosition;
}

void CoinsJump::Update() {
    timer += Time::deltaTime();
    const float h = ac ? ac(timer) : 0.0f;
    // A curve value of 0.5 lifts it 10 units.
    rect->localPosition = Vec3{pos.x, pos.y + h * 20.0f, 0.0f};
}
