#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

namespace content::ui {

/// The house-ad overlay of a scene, with its two pictures: the placeholder
/// icon of a promoted game whose picture is missing, and the full-screen
/// ad's close button.
engine::GameObject* BuildHouseAds();

/// The placeholder icon (a rounded tile with a play arrow).
engine::TexturePtr PlaceholderIcon();
/// The close button (a red disc with a white cross).
engine::TexturePtr CloseButton();

}  // namespace content::ui
