/*
 * Keeps the camera on its target by position alone, except during a glide, which also turns it.
 */
#include "session/CamFollow.h"

#include "engine/math/Quat.h"
#include "engine/time/Time.h"

void CamFollow::Awake() {
    instance = this;
}

void CamFollow::OnDestroy() {
    // A camera woken later may have taken over instance, and must keep it.
    if (instance == this) instance = nullptr;
}

void CamFollow::Move() {
    f = false;
    move = true;
}

void CamFollow::LateUpdate() {
    engine::Transform* t = target.get();
    if (!t) return;
    if (f) transform()->SetPosition(t->position());
    if (move) {
        const float dt = engine::Time::deltaTime();
        time += dt;
        // A frame of 0.02 seconds covers 0.2 of the remaining gap; whatever is left when the glide
        // ends is closed by the next frame's snap.
        transform()->SetPosition(
            engine::Vec3::Lerp(transform()->position(), t->position(), 10 * dt));
        transform()->SetRotation(
            engine::Quat::Lerp(transform()->rotation(), t->rotation(), 10 * dt));
        if (time > GlideTime) {
            time = 0;
            f = true;
            move = false;
        }
    }
}
