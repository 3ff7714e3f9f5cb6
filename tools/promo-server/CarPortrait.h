#pragma once
#include <string>

#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace promo {

/// A three-quarter view of a car model, drawn in software (flat-shaded
/// triangles with a depth buffer) over a two-colour backdrop, for the sample
/// catalogue's pictures.
engine::Texture CarPortrait(const engine::Prefab& car, int width, int height, engine::Color top,
                            engine::Color bottom);

}  // namespace promo
