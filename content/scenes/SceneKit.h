#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

/// Pieces every scene of the game carries.
namespace content::scenes {

/// The boot object: the game context with one car model per car id, kept
/// alive across scene loads. Built first, so the managers exist before any
/// other object of the scene wakes. The host bridge's object comes with it.
engine::GameObject* AddBootObject();
/// The scene's sound manager.
engine::GameObject* AddSoundManager();
/// A sun (directional light) from the given Euler angles, and a soft fill.
void AddDaylight(engine::Vec3 sunEuler, engine::Color sun, float intensity);
/// A screen-space canvas at the reference resolution.
engine::GameObject* AddCanvas(const char* name, int sortingOrder);
/// A UI child placed by anchors (both at `anchor`), pivot at its centre.
engine::GameObject* AddWidget(engine::Transform* parent, const char* name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size);

}  // namespace content::scenes
