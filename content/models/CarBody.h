#pragma once
#include <array>
#include <string>

#include "engine/math/Vec3.h"
#include "engine/render/LazyMesh.h"

/// The shared body kit of every car model: a lower body with sloped nose and
/// tail, a glass cabin with its roof, trim, lamps and wheels, all sized by one
/// style. The car's root stands on the road at its centre, facing +z.
namespace content::models {

struct BodyStyle {
    float length = 4.2f;
    float width = 1.8f;
    /// Underside of the body above the road.
    float clearance = 0.25f;
    /// Top of the lower body (the window line).
    float beltHeight = 0.95f;
    /// Sloped bonnet and boot lengths.
    float nose = 0.8f;
    float tail = 0.3f;
    float cabinLength = 1.7f;
    float cabinHeight = 0.55f;
    /// Centre of the cabin along the car.
    float cabinZ = -0.2f;
    /// How much narrower than the body the cabin is on each side.
    float cabinInset = 0.12f;
    /// Windscreen and rear window lengths.
    float screen = 0.6f;
    float rearScreen = 0.35f;
    float wheelRadius = 0.33f;
    float wheelWidth = 0.26f;
    /// Axle distance from the car's ends.
    float axleInset = 0.75f;
    bool spoiler = false;
    bool scoop = false;
    /// Racing stripe over bonnet and roof.
    bool stripe = false;
    /// A band along each side at door height.
    bool sideBand = false;
    /// No roof: only a low windscreen and a roll hoop.
    bool openTop = false;
    /// A cargo box behind the cabin (trucks), in the accent colour.
    float cargoLength = 0;
    float cargoHeight = 0;
};

/// The meshes of one body, grouped by the material they are drawn with; each
/// is made when first drawn.
struct BodyMeshes {
    engine::LazyMeshPtr paint;
    engine::LazyMeshPtr glass;
    engine::LazyMeshPtr trim;
    /// The door mirrors (trim colour); empty on an open car.
    engine::LazyMeshPtr mirrors;
    /// The windscreen's pillars (a soft dark grey); empty on an open car.
    engine::LazyMeshPtr pillars;
    /// Stripes, bands and cargo boxes; empty when the style has none.
    engine::LazyMeshPtr accent;
    engine::LazyMeshPtr headLamps;
    engine::LazyMeshPtr tailLamps;
    engine::LazyMeshPtr brakeLamps;
    engine::LazyMeshPtr tyre;
    engine::LazyMeshPtr rim;
    /// Front left, front right, rear left, rear right.
    std::array<engine::Vec3, 4> wheels;
    /// The solid box of the whole car; it reaches just below the road so the
    /// probes cast from a car's root at road height find it.
    engine::Vec3 colliderCenter;
    engine::Vec3 colliderSize;
    /// Height of the roof (or of the windscreen top on an open car).
    float roofY = 0;
};

/// Builds the meshes of a style; name prefixes the mesh names.
BodyMeshes BuildBody(const BodyStyle& style, const std::string& name);

}  // namespace content::models
