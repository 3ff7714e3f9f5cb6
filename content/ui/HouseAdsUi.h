#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace content::ui {

/// Puts the house-ad overlay on go (the bridge object kept across scene
/// loads, so one overlay serves the whole process), with its two pictures:
/// the placeholder icon of a promoted game whose picture is missing, and the
/// full-screen ad's close button.
void AddHouseAds(engine::GameObject* go);

/// The placeholder icon (a rounded tile with a play arrow).
engine::TexturePtr PlaceholderIcon();
/// The close button (a red disc with a white cross).
engine::TexturePtr CloseButton();

}  // namespace content::ui
