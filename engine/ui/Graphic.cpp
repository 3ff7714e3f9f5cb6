/*
 * Answers where a graphic sits by asking its own game object's RectTransform and the canvases
 * above it, keeping no result between calls.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on past a match, so with nested canvases the outermost one wins.
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    return RectTransform::ScreenPointInside(gameObject(), screenPoint);
}

bool Graphic::Raycast(Vec2 screenPoint, const Canvas* placed) const {
    return RectTransform::ScreenPointInside(gameObject(), screenPoint, placed);
}

}  // namespace engine
