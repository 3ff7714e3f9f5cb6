/*
 * Keeps the enabled cameras in a list and works out the main one, the draw order and the pixels
 * each covers. OnEnable and OnDisable maintain the list that main() and allCameras() read. The
 * aspect ratio comes from the clipped pixel viewport, so it follows the screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/ActiveList.h"

namespace engine {

namespace {
ActiveList<Camera>& Cameras() {
    static ActiveList<Camera> list;
    return list;
}
}  // namespace

Camera::~Camera() {
    Cameras().Remove(this);
}

void Camera::OnEnable() {
    Cameras().Add(this);
}

void Camera::OnDisable() {
    Cameras().Remove(this);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The viewport is clipped to the screen, as the renderer draws it.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    // On an 800-wide screen, x 0.75 with width 0.5 clips to 0.75..1, giving x 600 and width 200.
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera on equal depths.
    for (Camera* c : Cameras().items())
        if (c->CompareTag("MainCamera") && (!best || c->depth > best->depth)) best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, because the list's own order decides ties in main().
    std::vector<Camera*> out = Cameras().items();
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace engine
