/*
 * Builds the prefabs for the pooled traffic cars and the police car. Body dimensions go through
 * BuildBody once to make the meshes, and a Prefab then keeps those meshes in a lambda that
 * assembles a new object tree whenever it runs. BuildTraffic and BuildPolice share DressBody for
 * the coloured parts, but differ in physics, wheels and control: a traffic car has fixed wheels,
 * three zones and CarAI, while the police car is kinematic, with separate axles and beacons handed
 * to PoliceCar. Both public functions build on first use and return the same prefabs afterwards.
 */
#include "content/models/TrafficCars.h"

#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/models/CarBody.h"
#include "content/models/ModelKit.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "foundation/Tag.h"
#include "traffic/AIBackTrigger.h"
#include "traffic/AIFrontTrigger.h"
#include "traffic/AISpeedTtigger.h"
#include "traffic/CarAI.h"
#include "traffic/PoliceCar.h"

namespace content::models {

using namespace engine;

namespace {

struct TrafficStyle {
    // A plain pointer, so it must point at text that outlives the prefabs; the string literals in
    // Styles() do. "Sedan" becomes "TrafficSedan" in the object, mesh and paint names.
    const char* name;
    BodyStyle body;
    Color paint;
    // Used only when the built meshes include an accent part, so a style without one can leave
    // this as {}.
    Color accent;
};

// Fills in the dimensions that the traffic styles have in common; fields not set here keep
// BodyStyle's defaults until the caller changes them.
BodyStyle Sized(float length, float width, float belt, float cabinLength, float cabinHeight,
                float cabinZ, float wheelRadius) {
    BodyStyle s;
    s.length = length;
    s.width = width;
    s.beltHeight = belt;
    s.cabinLength = cabinLength;
    s.cabinHeight = cabinHeight;
    s.cabinZ = cabinZ;
    s.wheelRadius = wheelRadius;
    // The inset grows with the wheel: a radius of 0.32 gives 0.77, and the box truck's 0.48 gives
    // 0.93.
    s.axleInset = wheelRadius + 0.45f;
    return s;
}

// The order here becomes the index order of TrafficModels().
std::vector<TrafficStyle> Styles() {
    std::vector<TrafficStyle> v;
    {
        BodyStyle b = Sized(4.4f, 1.8f, 0.92f, 1.7f, 0.55f, -0.2f, 0.32f);
        b.tail = 0.45f;
        b.rearScreen = 0.4f;
        v.push_back({"Sedan", b, Color(0.16f, 0.3f, 0.62f, 1), {}});
    }
    {
        BodyStyle b = Sized(3.8f, 1.72f, 0.95f, 1.55f, 0.58f, -0.35f, 0.31f);
        b.nose = 0.7f;
        b.tail = 0.08f;
        b.rearScreen = 0.12f;
        v.push_back({"Hatch", b, Color(0.72f, 0.12f, 0.1f, 1), {}});
    }
    {
        BodyStyle b = Sized(4.5f, 1.8f, 0.92f, 1.8f, 0.55f, -0.2f, 0.32f);
        b.tail = 0.4f;
        b.stripe = true;
        v.push_back({"Taxi", b, Color(0.98f, 0.78f, 0.1f, 1), Color(0.1f, 0.1f, 0.1f, 1)});
    }
    {
        BodyStyle b = Sized(5.0f, 1.95f, 1.05f, 3.2f, 0.95f, -0.55f, 0.34f);
        b.nose = 0.6f;
        b.tail = 0.05f;
        b.screen = 0.5f;
        b.rearScreen = 0.05f;
        v.push_back({"Van", b, Color(0.92f, 0.92f, 0.9f, 1), {}});
    }
    {
        // Forward is +z, so a cabin z of 2.55 on a 7.0 long body sits near the front end at 3.5,
        // leaving the length behind it for the 4.9 cargo box.
        BodyStyle b = Sized(7.0f, 2.3f, 1.3f, 1.3f, 0.85f, 2.55f, 0.48f);
        b.clearance = 0.45f;
        b.nose = 0.5f;
        b.tail = 0;
        b.screen = 0.3f;
        b.rearScreen = 0;
        b.cargoLength = 4.9f;
        b.cargoHeight = 1.9f;
        v.push_back({"BoxTruck", b, Color(0.2f, 0.45f, 0.3f, 1), Color(0.85f, 0.85f, 0.8f, 1)});
    }
    {
        BodyStyle b = Sized(5.1f, 1.95f, 1.12f, 1.5f, 0.62f, 0.5f, 0.4f);
        b.clearance = 0.4f;
        b.nose = 0.9f;
        b.tail = 0.1f;
        b.rearScreen = 0.05f;
        v.push_back({"Pickup", b, Color(0.3f, 0.5f, 0.2f, 1), {}});
    }
    {
        BodyStyle b = Sized(4.7f, 1.95f, 1.15f, 2.2f, 0.65f, -0.3f, 0.4f);
        b.clearance = 0.38f;
        b.nose = 0.75f;
        b.tail = 0.12f;
        b.rearScreen = 0.15f;
        b.sideBand = true;
        v.push_back({"SUV", b, Color(0.5f, 0.52f, 0.55f, 1), Color(0.2f, 0.2f, 0.22f, 1)});
    }
    return v;
}

// The body's meshes under parent, drawn in the given colours.
void DressBody(Transform* parent, const BodyMeshes& m, Color paint, Color accent,
               const std::string& name) {
    kit::Visual(parent, "Paint", m.paint, kit::Paint(name + "Paint", paint));
    kit::Visual(parent, "Glass", m.glass, kit::Paint("Glass", Color(0.12f, 0.16f, 0.22f, 0.7f)));
    kit::Visual(parent, "Trim", m.trim, kit::Paint("Trim", Color(0.08f, 0.08f, 0.09f, 1)));
    // The accent mesh is optional and is tested before use; the other parts are drawn without a
    // test.
    if (m.accent) kit::Visual(parent, "Accent", m.accent, kit::Paint(name + "Accent", accent));
    kit::Visual(parent, "HeadLamps", m.headLamps, kit::Glow("HeadLamp", Color(1, 0.95f, 0.8f, 1)));
    kit::Visual(parent, "TailLamps", m.tailLamps,
                kit::Glow("TailLamp", Color(0.45f, 0.02f, 0.02f, 1)));
}

// Runs for each instance made from the prefab: the objects and components are new, while the
// meshes in m are the ones built up front.
GameObject* BuildTraffic(const TrafficStyle& style, const BodyMeshes& m) {
    const BodyStyle& b = style.body;
    const std::string name = std::string("Traffic") + style.name;
    GameObject* root = GameObject::Create(name);
    root->tag = Tag::AI;
    root->layer = layers::kTraffic;
    Transform* t = root->transform();
    // Moved by translation; the body only takes the knock from the player,
    // which the drag lets die away.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->drag = 2;
    // Holds the car at its road height, so a knock can push it along or sideways but not lift or
    // sink it.
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    kit::Box(root, m.colliderCenter, m.colliderSize, false);

    GameObject* body = kit::Node(t, "Body");
    DressBody(body->transform(), m, style.paint, style.accent, name);
    auto tyreMat = kit::Paint("Tyre", Color(0.06f, 0.06f, 0.06f, 1));
    auto rimMat = kit::Paint("Rim", Color(0.6f, 0.62f, 0.65f, 1));
    for (int i = 0; i < 4; ++i) {
        // Tyre and rim share one offset and hang directly under Body, with no axle node between,
        // unlike the police car's wheels.
        kit::Visual(body->transform(), "Tyre" + std::to_string(i), m.tyre, tyreMat, m.wheels[i]);
        kit::Visual(body->transform(), "Rim" + std::to_string(i), m.rim, rimMat, m.wheels[i]);
    }
    // Hangs under the root rather than Body and starts hidden; CarAI receives it below as
    // lightRed.
    GameObject* brake =
        kit::Visual(t, "LightRed", m.brakeLamps, kit::Glow("BrakeLamp", Color(1, 0.05f, 0.05f, 1)));
    brake->SetActive(false);

    // Zones, off the probe layers and untagged, so only car bodies count in them.
    const float y = 0.7f;
    GameObject* front = kit::Node(t, "FrontTrigger");
    front->layer = layers::kZone;
    front->AddComponent<AIFrontTrigger>();
    // The centre is half the zone's length beyond the bumper, so the zone starts flush with the
    // car. For the 4.4 long sedan that is 2.2 + 3 = 5.2, covering z 2.2 to 8.2. Changing the size
    // means moving the centre by half as much.
    kit::Box(front, {0, y, b.length / 2 + 3.0f}, {1.5f, 1.4f, 6.0f}, true);
    GameObject* speed = kit::Node(t, "SpeedTrigger");
    speed->layer = layers::kZone;
    speed->AddComponent<AISpeedTtigger>();
    // Same rule behind the car: the sedan's zone is centred at -4.2 and covers z -2.2 to -6.2.
    kit::Box(speed, {0, y, -b.length / 2 - 2.0f}, {1.5f, 1.4f, 4.0f}, true);
    GameObject* back = kit::Node(t, "BackTrigger");
    back->layer = layers::kZone;
    back->AddComponent<AIBackTrigger>();
    // Starts at the same rear bumper but is wider and reaches further, to z -9.2 on the sedan, so
    // it fully contains the speed zone.
    kit::Box(back, {0, y, -b.length / 2 - 3.5f}, {2.4f, 1.4f, 7.0f}, true);

    auto* ai = root->AddComponent<CarAI>();
    ai->lightRed = brake;
    return root;
}

GameObject* BuildPolice(const BodyMeshes& m, const BodyStyle& b, MeshPtr bar, MeshPtr lens) {
    GameObject* root = GameObject::Create("PoliceCar");
    root->tag = Tag::Police;
    root->layer = layers::kPolice;
    Transform* t = root->transform();
    auto* rb = root->AddComponent<Rigidbody>();
    // Kinematic, so collisions and forces do not move it; its motion has to be set by code.
    rb->isKinematic = true;
    kit::Box(root, m.colliderCenter, m.colliderSize, false);

    GameObject* body = kit::Node(t, "Body");
    Transform* bt = body->transform();
    DressBody(bt, m, Color(0.95f, 0.95f, 0.95f, 1), Color(0.08f, 0.12f, 0.35f, 1), "Police");
    kit::Visual(bt, "LightBar", bar, kit::Paint("LightBar", Color(0.15f, 0.15f, 0.15f, 1)),
                {0, m.roofY + 0.05f, b.cabinZ});
    // Beacons: each turns about its own up axis, sweeping its lens round.
    GameObject* blue = kit::Node(bt, "BlueLight", {-0.35f, m.roofY + 0.16f, b.cabinZ});
    // The lens sits 0.1 off the beacon's pivot; centred on it, the lens would only spin in place
    // instead of circling.
    kit::Visual(blue->transform(), "Lens", lens, kit::Glow("Blue", Color(0.1f, 0.3f, 1, 1)),
                {0.1f, 0, 0});
    auto* blueLamp = blue->AddComponent<Light>();
    blueLamp->type = LightType::Point;
    blueLamp->color = Color(0.2f, 0.4f, 1, 1);
    blueLamp->range = 12;
    GameObject* red = kit::Node(bt, "RedLight", {0.35f, m.roofY + 0.16f, b.cabinZ});
    kit::Visual(red->transform(), "Lens", lens, kit::Glow("Red", Color(1, 0.1f, 0.1f, 1)),
                {0.1f, 0, 0});
    auto* redLamp = red->AddComponent<Light>();
    redLamp->type = LightType::Point;
    redLamp->color = Color(1, 0.2f, 0.2f, 1);
    redLamp->range = 12;

    // Axles: each turns about its own x axis.
    auto tyreMat = kit::Paint("Tyre", Color(0.06f, 0.06f, 0.06f, 1));
    auto rimMat = kit::Paint("Rim", Color(0.6f, 0.62f, 0.65f, 1));
    // Wheels 0 and 2 supply the two axle positions along the car. Each node sits one wheel radius
    // above the ground, so it turns about the wheel centre and the tyre touches y 0.
    GameObject* axles[2] = {kit::Node(t, "Wheel1", {0, b.wheelRadius, m.wheels[0].z}),
                            kit::Node(t, "Wheel2", {0, b.wheelRadius, m.wheels[2].z})};
    for (GameObject* axle : axles)
        for (float side : {-1.0f, 1.0f}) {
            // One wheel's x is mirrored for both sides; y and z stay 0 because the axle node
            // already holds them.
            const Vec3 at{side * m.wheels[1].x, 0, 0};
            kit::Visual(axle->transform(), side < 0 ? "TyreLeft" : "TyreRight", m.tyre, tyreMat,
                        at);
            kit::Visual(axle->transform(), side < 0 ? "RimLeft" : "RimRight", m.rim, rimMat, at);
        }

    // Looped and silent at start, so it sounds only once something plays it; PoliceCar gets the
    // source through its audio field.
    auto* siren = root->AddComponent<AudioSource>();
    siren->clip = Resources::Load<AudioClip>(sounds::kSirenPath);
    siren->loop = true;
    siren->playOnAwake = false;
    siren->spatialBlend = 1;
    siren->minDistance = 8;
    siren->maxDistance = 250;
    siren->volume = 0.7f;

    // PoliceCar works on the parts through these references, so a part rebuilt or replaced above
    // must be assigned here again.
    auto* police = root->AddComponent<PoliceCar>();
    police->body = bt;
    police->Wheel1 = axles[0]->transform();
    police->Wheel2 = axles[1]->transform();
    police->BlueLight = blue->transform();
    police->RedLight = red->transform();
    police->audio = siren;
    police->angle = 12;
    police->angleSpeed = 4;
    return root;
}

}  // namespace

// The static is filled by the first call, and later calls return the same vector, so callers can
// hold on to the reference.
const std::vector<PrefabPtr>& TrafficModels() {
    static const std::vector<PrefabPtr> models = [] {
        std::vector<PrefabPtr> out;
        for (const TrafficStyle& style : Styles()) {
            BodyMeshes m = BuildBody(style.body, std::string("Traffic") + style.name);
            // Captures by value because the prefab outlives the loop: style refers to an element
            // of the temporary list from Styles(), and m is local to one pass.
            out.push_back(std::make_shared<Prefab>(std::string("Traffic") + style.name,
                                                   [style, m] { return BuildTraffic(style, m); }));
        }
        return out;
    }();
    return models;
}

PrefabPtr PoliceCarModel() {
    static const PrefabPtr model = [] {
        BodyStyle b;
        b.length = 4.7f;
        b.width = 1.85f;
        b.tail = 0.5f;
        b.nose = 0.9f;
        b.rearScreen = 0.4f;
        b.sideBand = true;
        b.wheelRadius = 0.34f;
        // Set directly, since this style does not go through Sized, whose formula would give 0.79
        // for this wheel.
        b.axleInset = 0.8f;
        BodyMeshes m = BuildBody(b, "Police");
        auto bar = kit::Share(Mesh::Box({1.2f, 0.1f, 0.3f}), "LightBar");
        // One lens mesh serves both beacons; only their glow colours differ.
        auto lens = kit::Share(Mesh::Box({0.22f, 0.14f, 0.16f}), "BeaconLens");
        return std::make_shared<Prefab>("PoliceCar",
                                        [m, b, bar, lens] { return BuildPolice(m, b, bar, lens); });
    }();
    return model;
}

}  // namespace content::models
