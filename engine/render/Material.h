#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// How a surface is drawn: named colour properties such as "_Color",
/// "_DiffuseColor" or "_EmissionColor". The renderer lights the surface with
/// mainColor() and adds "_EmissionColor" unlit (lamps and flames).
class Material {
public:
    Material() = default;
    explicit Material(std::string n) : name(std::move(n)) {}
    /// A material with one colour property already set.
    Material(std::string n, std::string_view property, Color c) : name(std::move(n)) {
        SetColor(property, c);
    }

    std::string name;

    /// Sets (or adds) a colour property.
    void SetColor(std::string_view property, Color c);
    /// The property's colour; fallback when the material does not have it.
    Color GetColor(std::string_view property, Color fallback = Color::clear()) const;
    bool HasProperty(std::string_view property) const;
    /// Every property in the order it was first set.
    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }

    /// "_Color" of the material.
    Color color() const { return GetColor("_Color", Color::white()); }
    void SetColor(Color c) { SetColor("_Color", c); }
    /// The colour the surface is lit with: "_DiffuseColor" when the material
    /// has it, else "_Color", else white.
    Color mainColor() const;

private:
    std::vector<std::pair<std::string, Color>> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
