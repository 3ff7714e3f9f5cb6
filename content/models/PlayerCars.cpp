/*
 * Turns a table of car styles into one prefab per car id. The first request makes the meshes that
 * all cars share, then adds each style's own body and shadow; building a car from its prefab adds
 * objects, materials and components round those meshes. The build steps pass a CarNodes record
 * along: early steps fill in the nodes, and the last two hand them to the cockpit view and the
 * controller. Parts that lean with the car hang from the Body node; wheels, outside cameras,
 * shadow and zones hang from the root.
 */
#include "content/models/PlayerCars.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/Layers.h"
#include "content/models/CarBody.h"
#include "content/models/CockpitView.h"
#include "content/models/Effects.h"
#include "content/models/ModelKit.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/GameData.h"
#include "foundation/Tag.h"
#include "session/LineCarAudio.h"
#include "session/LineCarControl.h"
#include "traffic/TriggerStar.h"
#include "traffic/TriggerStarFont.h"

namespace content::models {

using namespace engine;

namespace {

// One row of the car table. The name goes into mesh and object names, engine picks the sound
// through sounds::EnginePath, and accent is used when the body has an accent mesh, which takes a
// stripe, a side band or a cargo box.
struct PlayerCarStyle {
    const char* name;
    BodyStyle body;
    Color trim;
    Color accent;
    int engine;
    /// Extra engine pitch while accelerating.
    float pitch;
};

// The arguments are all plain floats, so a swapped pair compiles without a word; keep the order
// when adding a car. Cabin inset, wheel width and the switches keep their defaults unless the
// caller sets them afterwards.
BodyStyle Style(float length, float width, float belt, float clearance, float nose, float tail,
                float cabinLength, float cabinHeight, float cabinZ, float screen, float rearScreen,
                float wheelRadius) {
    BodyStyle s;
    s.length = length;
    s.width = width;
    s.beltHeight = belt;
    s.clearance = clearance;
    s.nose = nose;
    s.tail = tail;
    s.cabinLength = cabinLength;
    s.cabinHeight = cabinHeight;
    s.cabinZ = cabinZ;
    s.screen = screen;
    s.rearScreen = rearScreen;
    s.wheelRadius = wheelRadius;
    // Leaves 0.42 of body beyond the tyre at each end. The hatch gets 0.31 + 0.42 = 0.73, which
    // puts its axles at z 1.9 - 0.73 = 1.17 and -1.17.
    s.axleInset = wheelRadius + 0.42f;
    return s;
}

// A row's place is its car id: the same number picks the paint from GameData::carColors and
// matches the entry in PlayerCarNames. Inserting a row in the middle would shift every later car's
// colour and name.
std::vector<PlayerCarStyle> Styles() {
    const Color black{0.08f, 0.08f, 0.09f, 1};
    const Color chrome{0.55f, 0.57f, 0.6f, 1};
    std::vector<PlayerCarStyle> v;
    {  // 0: a city hatchback
        // The cabin ends at z -0.35 + 1.55 / 2 = 0.425 and the windscreen's foot at 1.025, just
        // behind the nose slope, which starts at 1.9 - 0.7 = 1.2. The roof comes to 0.95 + 0.58 +
        // 0.07 = 1.6.
        BodyStyle b =
            Style(3.8f, 1.72f, 0.95f, 0.24f, 0.7f, 0.08f, 1.55f, 0.58f, -0.35f, 0.6f, 0.12f, 0.31f);
        v.push_back({"Hatch", b, black, Color(0.2f, 0.2f, 0.22f, 1), 0, 0.12f});
    }
    {  // 1: a compact saloon
        BodyStyle b =
            Style(4.3f, 1.78f, 0.92f, 0.24f, 0.85f, 0.45f, 1.6f, 0.55f, -0.2f, 0.62f, 0.4f, 0.32f);
        b.sideBand = true;
        v.push_back({"Saloon", b, chrome, Color(0.15f, 0.15f, 0.15f, 1), 0, 0.12f});
    }
    {  // 2: an open roadster
        BodyStyle b =
            Style(3.9f, 1.75f, 0.82f, 0.2f, 1.0f, 0.4f, 1.2f, 0.5f, -0.45f, 0.45f, 0, 0.31f);
        // An open body has no mirrors or pillars, so those two meshes stay null. Its roof height
        // is the windscreen's top, 0.82 + 0.5 * 0.6 = 1.12, and the rear screen length is not
        // read.
        b.openTop = true;
        b.stripe = true;
        v.push_back({"Roadster", b, black, Color(0.85f, 0.1f, 0.1f, 1), 2, 0.16f});
    }
    {  // 3: a coupe
        BodyStyle b =
            Style(4.4f, 1.82f, 0.86f, 0.2f, 1.1f, 0.35f, 1.25f, 0.5f, -0.35f, 0.75f, 0.6f, 0.33f);
        // The spoiler tops out at 0.86 + 0.35 = 1.21, below the roof at 1.43, so the collider
        // keeps the roof's height.
        b.spoiler = true;
        v.push_back({"Coupe", b, black, Color(0.1f, 0.1f, 0.12f, 1), 2, 0.15f});
    }
    {  // 4: a muscle car
        BodyStyle b =
            Style(4.8f, 1.9f, 0.92f, 0.22f, 1.4f, 0.5f, 1.4f, 0.5f, -0.55f, 0.6f, 0.45f, 0.35f);
        b.scoop = true;
        b.stripe = true;
        v.push_back({"Muscle", b, chrome, Color(0.05f, 0.05f, 0.06f, 1), 1, 0.2f});
    }
    {  // 5: a rally hatch
        BodyStyle b =
            Style(4.1f, 1.8f, 0.98f, 0.3f, 0.8f, 0.15f, 1.6f, 0.58f, -0.3f, 0.6f, 0.2f, 0.34f);
        b.spoiler = true;
        b.sideBand = true;
        v.push_back({"Rally", b, black, Color(0.95f, 0.95f, 0.95f, 1), 0, 0.18f});
    }
    {  // 6: a grand tourer
        BodyStyle b =
            Style(4.9f, 1.92f, 0.88f, 0.2f, 1.5f, 0.55f, 1.45f, 0.5f, -0.45f, 0.75f, 0.6f, 0.35f);
        v.push_back({"Tourer", b, chrome, Color(0.3f, 0.3f, 0.32f, 1), 1, 0.15f});
    }
    {  // 7: a pickup with the cab forward
        // The one cabin centred ahead of the car's middle: it runs from z -0.3 to 1.2.
        BodyStyle b =
            Style(5.0f, 1.95f, 1.15f, 0.4f, 0.9f, 0.1f, 1.5f, 0.62f, 0.45f, 0.55f, 0.05f, 0.4f);
        v.push_back({"Pickup", b, black, Color(0.2f, 0.2f, 0.2f, 1), 1, 0.14f});
    }
    {  // 8: an off-roader
        BodyStyle b =
            Style(4.6f, 1.95f, 1.2f, 0.42f, 0.75f, 0.12f, 2.1f, 0.66f, -0.3f, 0.5f, 0.15f, 0.42f);
        b.stripe = true;
        v.push_back({"OffRoad", b, black, Color(0.25f, 0.22f, 0.18f, 1), 1, 0.13f});
    }
    {  // 9: a supercar
        BodyStyle b =
            Style(4.5f, 2.0f, 0.78f, 0.16f, 1.55f, 0.5f, 1.1f, 0.45f, -0.3f, 0.8f, 0.5f, 0.34f);
        b.spoiler = true;
        b.scoop = true;
        v.push_back({"Super", b, black, Color(0.08f, 0.08f, 0.08f, 1), 2, 0.2f});
    }
    {  // 10: a low hypercar with a wing and stripes
        BodyStyle b =
            Style(4.7f, 2.05f, 0.74f, 0.14f, 1.7f, 0.45f, 1.0f, 0.42f, -0.35f, 0.85f, 0.45f, 0.35f);
        b.spoiler = true;
        b.stripe = true;
        // Narrows the cabin to 2.05 - 2 * 0.2 = 1.65, where the default inset would give 1.81; the
        // top of the dashboard follows, as it is scaled to the cabin.
        b.cabinInset = 0.2f;
        v.push_back({"Hyper", b, black, Color(1.0f, 0.75f, 0.05f, 1), 2, 0.22f});
    }
    return v;
}

// Cockpit: where the driver's eyes are, relative to the body style.
// The driver sits close behind the windscreen, so the view ahead is the
// road over the bonnet with the roof just out of sight above.
Vec3 EyePoint(const BodyStyle& b) {
    // For the hatch the eye is at 0.95 + 0.36 = 1.31, under a cabin top of 1.53. An open car takes
    // a smaller share of the height because its windscreen ends at 0.6 of it: the roadster's eye,
    // at 1.095, stays just below the bar at 1.12.
    const float height = b.openTop ? b.cabinHeight * 0.55f : b.cabinHeight * 0.62f;
    return {-0.32f, b.beltHeight + height, b.cabinZ + b.cabinLength / 2 - 0.3f};
}

// What every instance of one car draws with. The members are shared pointers, so copying this into
// a prefab adds owners and not geometry. The body and shadow belong to one style; the other meshes
// are the same for all cars.
struct SharedParts {
    BodyMeshes body;
    MeshPtr wheelRim;  // the steering wheel
    MeshPtr dashboard;
    MeshPtr gauge;
    MeshPtr needle;
    MeshPtr flame;
    MeshPtr shadow;
    MeshPtr beam;
};

// The parts of a car that later phases hook up: the cockpit view and the
// controller hold on to them.
struct CarNodes {
    // Set by BuildBodyPanels and used unchecked by BuildCockpit and BuildLights. The raw pointers
    // in this record serve while the car is being built; what outlives that is stored in the
    // components.
    Transform* body = nullptr;
    GameObject* glass = nullptr;
    // Stays null on a car without door mirrors, so test it before use.
    GameObject* doorMirrors = nullptr;
    GameObject* follow1 = nullptr;
    GameObject* steering = nullptr;
    GameObject* speedNeedle = nullptr;
    GameObject* revNeedle = nullptr;
    GameObject* rearLight = nullptr;
    GameObject* flame = nullptr;
    // In the order front left, front right, rear left, rear right; each is the pivot of a wheel,
    // not its tyre or rim.
    std::vector<Weak<Transform>> wheelMesh;
    GameObject* follow2 = nullptr;
    GameObject* follow3 = nullptr;
    GameObject* mirror = nullptr;
    GameObject* container = nullptr;
    GameObject* shadow = nullptr;
};

void AddPhysics(GameObject* root, const SharedParts& parts) {
    auto* rb = root->AddComponent<Rigidbody>();
    rb->mass = 1.5f;
    // The collider reaches 0.1 below the road, so the car's height is held by this constraint and
    // not by resting on the surface.
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    kit::Box(root, parts.body.colliderCenter, parts.body.colliderSize, false);
}

// Engine sound: starts switched off; the controller turns it on in a driving scene.
void AddEngineSound(GameObject* root, const PlayerCarStyle& style) {
    auto* engineSource = root->AddComponent<AudioSource>();
    engineSource->playOnAwake = false;
    engineSource->loop = true;
    engineSource->SetEnabled(false);
    auto* audio = root->AddComponent<LineCarAudio>();
    // LineCarAudio gets the very source made above, and the clip goes to it rather than to the
    // source. Both components start disabled, so enabling one alone leaves the other off.
    audio->source = engineSource;
    audio->m_AudioClip = Resources::Load<AudioClip>(sounds::EnginePath(style.engine));
    audio->SetEnabled(false);
}

// Body, in its own paint (the material the garage repaints).
void BuildBodyPanels(Transform* t, int id, const std::string& name, const PlayerCarStyle& style,
                     const SharedParts& parts, CarNodes& n) {
    const BodyStyle& b = style.body;
    const Color paint = GameData::carColors[static_cast<std::size_t>(id)];
    // Made anew for each car built, so repainting one car's body doesn't colour another's. Car 0
    // gets the name "PlayerCar0HatchPaint".
    auto paintMat = kit::Paint(name + "Paint", paint);
    // This node draws the painted panels and also carries the glass, lamps, cockpit and flame, so
    // a pose set on it moves them together while the wheels and the shadow keep theirs.
    GameObject* body = kit::Visual(t, "Body", parts.body.paint, paintMat);
    Transform* bt = body->transform();
    n.body = bt;
    // The alpha of 0.35 tints what is behind it. The glass has a node of its own so that it can be
    // hidden apart from the rest of the body.
    n.glass = kit::Visual(bt, "Glass", parts.body.glass,
                          kit::Paint("Glass", Color(0.12f, 0.16f, 0.22f, 0.35f)));
    auto trimMat = kit::Paint("Trim", style.trim);
    kit::Visual(bt, "Trim", parts.body.trim, trimMat);
    if (parts.body.pillars)
        kit::Visual(bt, "Pillars", parts.body.pillars,
                    kit::Paint("Pillar", Color(0.22f, 0.22f, 0.24f, 1)));
    // Drawn in the trim material but kept out of the trim mesh, as the cockpit view must be able
    // to hide the mirrors alone.
    n.doorMirrors =
        parts.body.mirrors ? kit::Visual(bt, "DoorMirrors", parts.body.mirrors, trimMat) : nullptr;
    if (parts.body.accent)
        kit::Visual(bt, "Accent", parts.body.accent, kit::Paint("Accent", style.accent));
    kit::Visual(bt, "HeadLamps", parts.body.headLamps,
                kit::Glow("HeadLamp", Color(1, 0.95f, 0.8f, 1)));
    kit::Visual(bt, "TailLamps", parts.body.tailLamps,
                kit::Glow("TailLamp", Color(0.45f, 0.02f, 0.02f, 1)));
    kit::Node(bt, "FollowPos", {0, b.beltHeight, 0});
}

void BuildCockpit(const BodyStyle& b, const SharedParts& parts, CarNodes& n) {
    Transform* bt = n.body;
    const Vec3 eye = EyePoint(b);
    GameObject* cockpit = kit::Node(bt, "Cockpit", eye);
    // Sits exactly at the eye with no turn. The driver's view is recognised by the camera
    // container being a direct child of this node, so a node put between them would break that
    // test.
    n.follow1 = kit::Node(cockpit->transform(), "CameraFollow1");

    // Steering wheel ahead of the driver, tilted 21 degrees like its column;
    // the controller sets its rotation whole, so the rim is authored upright.
    const Vec3 wheelAt = eye + Vec3{0, -0.36f, 0.5f};
    n.steering = kit::Node(bt, "SteeringWheel", wheelAt, {21, 0, 0});
    kit::Visual(n.steering->transform(), "Rim", parts.wheelRim,
                kit::Paint("SteeringRim", Color(0.1f, 0.1f, 0.1f, 1)));

    // Dashboard with the speedometer and the rev counter.
    const Vec3 dashAt{-0.1f, b.beltHeight - 0.02f, eye.z + 0.72f};
    auto dashMat = kit::Paint("Dash", Color(0.16f, 0.16f, 0.18f, 1));
    GameObject* dash = kit::Visual(bt, "Dashboard", parts.dashboard, dashMat, dashAt);
    // The dashboard's top runs the cabin's width under the windscreen.
    const float cabinWidth = b.width - 2 * b.cabinInset;
    GameObject* dashTop = kit::Visual(bt, "DashTop", parts.dashboard, dashMat,
                                      {0, b.beltHeight - 0.03f, dashAt.z + 0.12f});
    // Stretches the shared 0.9 wide box to the cabin: the hatch's cabin is 1.72 - 0.24 = 1.48
    // wide, so x is scaled by about 1.64. The 0.9 must match the dashboard mesh made in
    // PlayerCarModels.
    dashTop->transform()->localScale = {cabinWidth / 0.9f, 0.8f, 1};
    Transform* dt = dash->transform();
    auto gaugeMat = kit::Glow("Gauge", Color(0.15f, 0.2f, 0.3f, 1));
    auto needleMat = kit::Glow("Needle", Color(1, 0.3f, 0.1f, 1));
    // The dashboard is 0.36 deep, so its near face is at z -0.18. The gauges at -0.19 and the
    // needles at -0.2 each come a little closer to the driver, which keeps one layer from hiding
    // the next. The quarter turn about x makes the round face look at the driver.
    kit::Visual(dt, "SpeedGauge", parts.gauge, gaugeMat, {-0.34f, 0.11f, -0.19f}, {90, 0, 0});
    kit::Visual(dt, "RevGauge", parts.gauge, gaugeMat, {-0.18f, 0.11f, -0.19f}, {90, 0, 0});
    // The speedometer's angle grows with speed; seen from the driver's seat
    // through a face turned towards it, its needle sweeps clockwise.
    GameObject* speedFace = kit::Node(dt, "SpeedFace", {-0.34f, 0.11f, -0.2f}, {0, 180, 0});
    n.speedNeedle = kit::Node(speedFace->transform(), "SpeedPointer", {}, {0, 0, 240});
    // The needle is 0.045 long, so raising it by 0.022 puts its lower end almost on the pointer's
    // origin, and turning the pointer swings it like a clock hand.
    kit::Visual(n.speedNeedle->transform(), "Needle", parts.needle, needleMat, {0, 0.022f, 0});
    // Hangs straight from the dashboard without a turned face, so for the driver a growing angle
    // sweeps it the opposite way to the speed needle.
    n.revNeedle = kit::Node(dt, "GearPointer", {-0.18f, 0.11f, -0.2f}, {0, 0, 131});
    kit::Visual(n.revNeedle->transform(), "Needle", parts.needle, needleMat, {0, 0.022f, 0});
}

void BuildLights(Transform* t, const BodyStyle& b, const SharedParts& parts, CarNodes& n) {
    Transform* bt = n.body;
    // This lamp is a little larger than the tail lamp and sits just behind it, so when switched on
    // its brighter red covers the dim one.
    n.rearLight = kit::Visual(bt, "RearLight", parts.body.brakeLamps,
                              kit::Glow("BrakeLamp", Color(1, 0.05f, 0.05f, 1)));
    n.rearLight->SetActive(false);
    // The flame is 0.6 long and centred 0.35 behind the tail, so it reaches from 0.05 to 0.65
    // behind the car. It stays hidden until something activates it.
    n.flame = kit::Visual(bt, "Flame", parts.flame, kit::Glow("Flame", Color(0.4f, 0.6f, 1, 1)),
                          {0.4f, b.clearance + 0.1f, -b.length / 2 - 0.35f});
    n.flame->SetActive(false);

    // Headlight beams; hidden while driving by day.
    GameObject* lights = kit::Node(t, "Light");
    for (float side : {-1.0f, 1.0f}) {
        // Each beam is a visible box and a point light in one object, so hiding it puts out both.
        // It shares the head lamp's x, width / 2 - 0.3, and sits just in front of it.
        GameObject* beam =
            kit::Visual(lights->transform(), side < 0 ? "BeamLeft" : "BeamRight", parts.beam,
                        kit::Glow("Beam", Color(1, 0.95f, 0.75f, 1)),
                        {side * (b.width / 2 - 0.3f), b.clearance + 0.3f, b.length / 2 + 0.08f});
        auto* lamp = beam->AddComponent<Light>();
        lamp->type = LightType::Point;
        lamp->range = 18;
        lamp->intensity = 1.2f;
        lamp->color = Color(1, 0.95f, 0.8f, 1);
    }
}

// Wheels: each spins about its own x axis.
void BuildWheels(Transform* t, const SharedParts& parts, CarNodes& n) {
    GameObject* wheels = kit::Node(t, "Wheels");
    const char* wheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    auto tyreMat = kit::Paint("Tyre", Color(0.06f, 0.06f, 0.06f, 1));
    auto rimMat = kit::Paint("Rim", Color(0.7f, 0.72f, 0.75f, 1));
    for (int i = 0; i < 4; ++i) {
        // An empty pivot at the wheel's centre. The tyre and rim hang from it at zero offset, so
        // one rotation spins both.
        GameObject* w = kit::Node(wheels->transform(), wheelNames[i], parts.body.wheels[i]);
        kit::Visual(w->transform(), "Tyre", parts.body.tyre, tyreMat);
        kit::Visual(w->transform(), "Rim", parts.body.rim, rimMat);
        n.wheelMesh.emplace_back(w->transform());
    }
}

// Camera anchors: 0 the cockpit (built with it), 1 a chase view, 3 a close
// one just over the boot; the scene's own anchor is position 2.
void BuildCameras(Transform* t, const BodyStyle& b, const SharedParts& parts, CarNodes& n) {
    GameObject* cameras = kit::Node(t, "Camera");
    Transform* ct = cameras->transform();
    kit::Node(ct, "CameraBack", {0, 1.1f, -b.length / 2 - 0.6f});
    n.follow2 = kit::Node(ct, "CameraFollow2", {0, 2.4f, -6.2f}, {11, 0, 0});
    // Follows the car's size, unlike the fixed chase view above: for the hatch it is at height 1.6
    // + 0.45 = 2.05 and z -1.9 - 3.2 = -5.1.
    n.follow3 = kit::Node(ct, "CameraFollow3", {0, parts.body.roofY + 0.45f, -b.length / 2 - 3.2f},
                          {7, 0, 0});
    // Turned 180 degrees to look back and tipped 4 degrees, from just above the roof so that the
    // cabin doesn't block the view.
    n.mirror = kit::Node(ct, "BackCamera", {0, parts.body.roofY + 0.05f, b.cabinZ}, {4, 180, 0});
    // Draws into a small part of the screen: the rectangle starts at 0.39 and is 0.22 wide, so its
    // middle falls at 0.5. Its far plane is half the main camera's, which limits how much is drawn
    // a second time.
    auto* mirrorCam = n.mirror->AddComponent<Camera>();
    mirrorCam->depth = 1;
    mirrorCam->fieldOfView = 45;
    // Top centre, just under the HUD's speed read-out (which must not cover it).
    mirrorCam->rect = Rect{0.39f, 0.715f, 0.22f, 0.115f};
    mirrorCam->farClipPlane = 300;
    mirrorCam->backgroundColor = Color(0.33f, 0.52f, 0.82f, 1);
    // Shown by the mirror setting when a run starts; off on the display piece.
    n.mirror->SetActive(false);

    // The container of the run's camera, glided between the anchors.
    n.container =
        kit::Node(t, "CameraContainer", n.follow2->transform()->localPosition, {11, 0, 0});
    // The camera sits at its container's origin, so moving or re-parenting the container is enough
    // to change the view. The container starts at the chase anchor's local position, which fits
    // because the anchor's parent lies unturned at the root's origin.
    GameObject* mainCam = kit::Node(n.container->transform(), "MainCamera");
    mainCam->tag = "MainCamera";
    auto* cam = mainCam->AddComponent<Camera>();
    cam->fieldOfView = 62;
    // The steering wheel's centre is about 0.62 from the driver's eye and its rim comes closer, so
    // a much larger near distance would cut into the cockpit.
    cam->nearClipPlane = 0.08f;
    cam->farClipPlane = 600;
    cam->backgroundColor = Color(0.33f, 0.52f, 0.82f, 1);
    mainCam->AddComponent<AudioListener>();
}

void AddShadow(Transform* t, const SharedParts& parts, CarNodes& n) {
    // The slab is 0.01 thick and centred at 0.01, which leaves its underside 0.005 above the road
    // so the two surfaces don't flicker. As a child of the root it stays flat when the body leans.
    n.shadow = kit::Visual(t, "Shadow", parts.shadow, kit::Paint("Shadow", Color(0, 0, 0, 0.45f)),
                           {0, 0.01f, 0});
}

// Zones: the front zone lists the traffic right ahead (three levels below
// the root, where it finds the controller); the contact zone shows sparks.
void BuildZones(Transform* t, const BodyStyle& b, const SharedParts& parts) {
    GameObject* zones = kit::Node(t, "Zones");
    GameObject* front = kit::Node(zones->transform(), "Front");
    GameObject* frontZone = kit::Node(front->transform(), "FrontZone");
    frontZone->layer = layers::kZone;
    frontZone->AddComponent<TriggerStarFont>();
    // Reaches from 0.25 inside the nose to 2.25 ahead of it, so there is no gap at the bumper. At
    // nine tenths of the car's width it leaves out what is merely alongside.
    kit::Box(frontZone, {0, 0.65f, b.length / 2 + 1.0f}, {b.width * 0.9f, 1.4f, 2.5f}, true);
    GameObject* star = kit::Node(zones->transform(), "Star");
    star->layer = layers::kZone;
    star->AddComponent<TriggerStar>()->effectTemplate = SparksEffect();
    // The solid collider grown by 0.3 on each side along x and z, so a near touch enters this
    // trigger before the solid boxes meet. The height is unchanged.
    kit::Box(star, parts.body.colliderCenter, parts.body.colliderSize + Vec3{0.6f, 0, 0.6f}, true);
}

// From the driver's seat the windows are clear.
void AddCockpitView(GameObject* root, const CarNodes& n) {
    auto* view = root->AddComponent<CockpitView>();
    view->container = n.container->transform();
    // Must be the same node that AddController gives as cameraFollow1, or the view would watch an
    // anchor the camera doesn't ride.
    view->anchor = n.follow1->transform();
    // The pillars are not listed and so stay in the driver's view. The inside list is left empty,
    // as these cars have no pieces meant for the driver's view alone.
    view->outside = {n.glass};
    // The door mirror beside the driver's head would fill a corner of the view.
    if (n.doorMirrors) view->outside.emplace_back(n.doorMirrors);
}

// Hands the finished nodes to the controller. Apart from the mirrors, which it doesn't take, the
// nodes are used without a null check, so every step that fills them must have run.
void AddController(GameObject* root, const PlayerCarStyle& style, const CarNodes& n) {
    auto* car = root->AddComponent<LineCarControl>();
    car->Body = n.body;
    car->wheelMesh = n.wheelMesh;
    car->steeringWheel = n.steering->transform();
    car->cameraFollow1 = n.follow1->transform();
    car->cameraFollow2 = n.follow2->transform();
    car->cameraFollow3 = n.follow3->transform();
    car->cameraContnier = n.container->transform();
    car->shadow = n.shadow->transform();
    car->backCamera = n.mirror;
    car->rearLight = n.rearLight;
    car->flame = n.flame;
    car->speedPointer = n.speedNeedle->transform();
    car->gearPointer = n.revNeedle->transform();
    car->bodyRotationSpeed = 5;
    car->camerZ = 0.12f;
    car->pitch = style.pitch;
}

GameObject* BuildCar(int id, const PlayerCarStyle& style, const SharedParts& parts) {
    const BodyStyle& b = style.body;
    const std::string name = std::string("PlayerCar") + std::to_string(id) + style.name;
    GameObject* root = GameObject::Create(name);
    root->tag = Tag::Player;
    root->layer = layers::kPlayer;
    Transform* t = root->transform();

    CarNodes n;
    AddPhysics(root, parts);
    AddEngineSound(root, style);
    // The order from here on matters: this step sets the Body node that the cockpit and lights
    // attach to, the cockpit makes the driver's anchor, and the cameras make the container. The
    // cockpit view needs the last two and the controller needs nodes from nearly all the steps, so
    // they come at the end.
    BuildBodyPanels(t, id, name, style, parts, n);
    BuildCockpit(b, parts, n);
    BuildLights(t, b, parts, n);
    BuildWheels(t, parts, n);
    BuildCameras(t, b, parts, n);
    AddShadow(t, parts, n);
    BuildZones(t, b, parts);
    AddCockpitView(root, n);
    AddController(root, style, n);
    return root;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The index is the car id.
const std::vector<PrefabPtr>& PlayerCarModels() {
    static const std::vector<PrefabPtr> models = [] {
        std::vector<PrefabPtr> out;
        const std::vector<PlayerCarStyle> styles = Styles();
        // Steering wheel: a ring of short bars round a hub with three spokes, facing the driver.
        Mesh rim;
        constexpr int kBars = 12;
        for (int i = 0; i < kBars; ++i) {
            // Bar i sits at angle a and is turned a further 90 degrees to lie along the ring: bar
            // 0 at (0.18, 0) stands upright, bar 3 at (0, 0.18) lies flat. Neighbours are about
            // 0.093 apart and each bar is 0.105 long, so they overlap and close the ring.
            const float a = 6.2831853f * static_cast<float>(i) / kBars;
            kit::Add(rim, Mesh::Box({0.105f, 0.03f, 0.035f}),
                     {0.18f * std::cos(a), 0.18f * std::sin(a), 0}, {0, 0, a * 57.29578f + 90});
        }
        kit::Add(rim, Mesh::Box({0.07f, 0.07f, 0.04f}), {});
        // One bar makes both side spokes, reaching 0.17 each way, just past the ring's inner edge
        // at 0.165. The next one runs from the hub down to -0.175.
        kit::Add(rim, Mesh::Box({0.34f, 0.025f, 0.02f}), {0, -0.01f, 0});
        kit::Add(rim, Mesh::Box({0.025f, 0.17f, 0.02f}), {0, -0.09f, 0});
        auto wheelRim = kit::Share(std::move(rim), "SteeringWheel");
        // BuildCockpit counts on this width of 0.9 when it scales the top and on the depth of 0.36
        // when it places the gauges; change them together.
        auto dashboard = kit::Share(Mesh::Box({0.9f, 0.16f, 0.36f}), "Dashboard");
        auto gauge = kit::Share(Mesh::Cylinder(0.055f, 0.01f, 16), "Gauge");
        auto needle = kit::Share(Mesh::Box({0.008f, 0.045f, 0.004f}), "Needle");
        // A wedge slopes down towards +z, so the half turn puts its tall end at the car and lets
        // it taper off backwards.
        auto flame =
            kit::Share(kit::Placed(Mesh::Wedge({0.16f, 0.16f, 0.6f}), {}, {0, 180, 0}), "Flame");
        auto beam = kit::Share(Mesh::Box({0.3f, 0.1f, 0.05f}), "Beam");
        for (int id = 0; id < kPlayerCarCount; ++id) {
            // Indexed without a bounds check, so Styles must return at least kPlayerCarCount rows.
            // The row is copied because the list is gone once this setup ends, while the prefab
            // still needs it.
            const PlayerCarStyle style = styles[static_cast<std::size_t>(id)];
            SharedParts parts;
            parts.body = BuildBody(style.body, style.name);
            parts.wheelRim = wheelRim;
            parts.dashboard = dashboard;
            parts.gauge = gauge;
            parts.needle = needle;
            parts.flame = flame;
            parts.beam = beam;
            // Reaches 0.15 beyond the body on each side, and depends on the style's size, so each
            // car has its own.
            parts.shadow =
                kit::Share(Mesh::Box({style.body.width + 0.3f, 0.01f, style.body.length + 0.3f}),
                           std::string(style.name) + "Shadow");
            const std::string name = std::string("PlayerCar") + std::to_string(id);
            // Everything is captured by value because the lambda runs long after this loop, once
            // for each car made. The prefab is called "PlayerCar0" while the object it builds adds
            // the style's name, as in "PlayerCar0Hatch".
            out.push_back(std::make_shared<Prefab>(
                name, [id, style, parts] { return BuildCar(id, style, parts); }));
        }
        return out;
    }();
    return models;
}

// Display names by car id, in the order of Styles. A new car needs an entry here, a style row, a
// colour in GameData::carColors and a higher kPlayerCarCount.
const std::vector<std::string>& PlayerCarNames() {
    static const std::vector<std::string> names = {
        "CITY HATCH",   "SALOON", "ROADSTER",   "COUPE",    "MUSCLE",   "RALLY",
        "GRAND TOURER", "PICKUP", "OFF-ROADER", "SUPERCAR", "HYPERCAR",
    };
    return names;
}

}  // namespace content::models
