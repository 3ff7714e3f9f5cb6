/*
 * Makes the pieces that scene builders share: boot object, sound manager, lights, canvases and
 * widgets. A builder calls AddBootObject before the others, so that the game context exists first,
 * and adds widgets under a transform it already has.
 */
#include "content/scenes/SceneKit.h"

#include "content/models/PlayerCars.h"
#include "content/scenes/HostBridge.h"
#include "content/sounds/SoundBank.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "foundation/LoadLevelUnDestroy.h"
#include "session/SoundManager.h"

namespace content::scenes {

using namespace engine;

GameObject* AddBootObject() {
    GameObject* go = GameObject::Create("GameContext");
    go->AddComponent<GameContext>()->carModels = models::PlayerCarModels();
    go->AddComponent<LoadLevelUnDestroy>();
    // The bridge is a root object of its own, not a child, so the returned pointer does not lead
    // to it.
    AddHostBridge();
    return go;
}

GameObject* AddSoundManager() {
    GameObject* go = GameObject::Create("SoundManager");
    // SoundBank puts this same constant in front of the clip names it builds with Named.
    go->AddComponent<SoundManager>()->ResDir = sounds::kSoundFolder;
    return go;
}

void AddDaylight(Vec3 sunEuler, Color sun, float intensity) {
    GameObject* go = GameObject::Create("Sun");
    go->transform()->SetEulerAngles(sunEuler);
    auto* light = go->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = sun;
    light->intensity = intensity;
    // Sky light from the other side keeps the shaded faces readable.
    GameObject* fill = GameObject::Create("SkyFill");
    // Half the sun's pitch and the opposite heading: a sun at (40, -30, 0) gives a fill at (20,
    // 150, 0).
    fill->transform()->SetEulerAngles(Vec3{sunEuler.x * 0.5f, sunEuler.y + 180, 0});
    auto* fillLight = fill->AddComponent<Light>();
    fillLight->type = LightType::Directional;
    fillLight->color = Color(0.55f, 0.65f, 0.85f, 1);
    fillLight->intensity = 0.35f;
}

GameObject* AddCanvas(const char* name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* AddWidget(Transform* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    // Equal minimum and maximum anchors pin the widget to one point, so size is its real size and
    // does not stretch with the parent.
    RectTransform::Of(go)->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return go;
}

}  // namespace content::scenes
