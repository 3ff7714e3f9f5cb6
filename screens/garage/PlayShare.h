#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

/// Sits on a garage car model and names the material of the car body, the
/// one the paint shop recolours.
class PlayShare : public engine::Component {
public:
    /// The body paint. A model that leaves it empty gets the own material of
    /// its "Body" renderer at wake-up, so repainting the shown car never
    /// touches the material other instances share.
    engine::MaterialPtr bodyMaterial;

    void Awake() override;
};
