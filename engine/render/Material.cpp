/*
 * Stores colours by property name in a small list searched from the front, so each name appears
 * once and keeps its first position.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

void Material::SetColor(std::string_view property, Color c) {
    auto it =
        std::find_if(colors_.begin(), colors_.end(), [&](auto& p) { return p.first == property; });
    if (it != colors_.end())
        it->second = c;
    else
        colors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    for (auto& [n, c] : colors_)
        if (n == property) return c;
    return fallback;
}

bool Material::HasProperty(std::string_view property) const {
    return std::any_of(colors_.begin(), colors_.end(),
                       [&](auto& p) { return p.first == property; });
}

Color Material::mainColor() const {
    // Tested by presence, not by colour, so a "_DiffuseColor" set to black or clear still wins
    // over "_Color".
    if (HasProperty("_DiffuseColor")) return GetColor("_DiffuseColor");
    return GetColor("_Color", Color::white());
}

}  // namespace engine
