#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType {
    /// Sunlight: parallel rays along the object's forward (+z) axis.
    Directional,
    /// A lamp at the object's position, fading out at range.
    Point,
};

/// A light in the world.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    /// Point lights only: distance at which the light has faded out.
    float range = 10;

    /// Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& active();

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
