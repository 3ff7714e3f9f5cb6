#include "content/scenes/GarageScene.h"

#include "content/Layers.h"
#include "content/models/ModelKit.h"
#include "content/models/PlayerCars.h"
#include "content/scenes/SceneKit.h"
#include "content/ui/GarageUi.h"
#include "content/ui/MapUi.h"
#include "content/ui/MenuUi.h"
#include "content/ui/PopupsUi.h"
#include "content/ui/RunScreensUi.h"
#include "content/ui/SigninUi.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "session/CarContainerRotate.h"

namespace content::scenes {

using namespace engine;

void BuildGarageScene() {
    layers::SetUp();
    AddBootObject();
    AddSoundManager();
    AddDaylight({40, -30, 0}, Color(1, 0.96f, 0.9f, 1), 0.9f);

    // The showroom: floor, back wall and two spot lamps.
    GameObject* room = GameObject::Create("Showroom");
    Transform* rt = room->transform();
    kit::Visual(rt, "Floor", kit::Share(Mesh::Box({40, 0.2f, 40}), "ShowroomFloor"),
                kit::Paint("ShowroomFloor", Color(0.25f, 0.26f, 0.3f, 1)), {0, -0.1f, 0});
    auto wallMat = kit::Paint("ShowroomWall", Color(0.16f, 0.18f, 0.24f, 1));
    kit::Visual(rt, "BackWall", kit::Share(Mesh::Box({40, 12, 0.4f}), "ShowroomWall"), wallMat,
                {0, 6, 9});
    kit::Visual(rt, "SideWall", kit::Share(Mesh::Box({0.4f, 12, 40}), "ShowroomSideWall"), wallMat,
                {-11, 6, 0});
    for (float side : {-1.0f, 1.0f}) {
        GameObject* spot = kit::Node(rt, side < 0 ? "SpotLeft" : "SpotRight", {side * 5, 6, -3});
        auto* lamp = spot->AddComponent<Light>();
        lamp->type = LightType::Point;
        lamp->range = 16;
        lamp->intensity = 1.4f;
    }

    // The turntable; the car display spot turns slowly on it.
    GameObject* carPos = GameObject::Create(kCarPos);
    carPos->transform()->SetPosition({0, 0.3f, 0});
    carPos->AddComponent<CarContainerRotate>()->speed = 20;
    kit::Visual(carPos->transform(), "Turntable",
                kit::Share(Mesh::Cylinder(3.4f, 0.3f, 32), "Turntable"),
                kit::Paint("Turntable", Color(0.55f, 0.56f, 0.6f, 1)), {0, -0.15f, 0});
    const auto& cars = models::PlayerCarModels();
    if (!cars.empty() && cars.front()) {
        GameObject* car = Instantiate(*cars.front(), carPos->transform());
        car->name = kDisplayCar;
        // A display piece: nothing pushes it about.
        if (auto* rb = car->GetComponent<Rigidbody>()) rb->isKinematic = true;
    }

    GameObject* camera = GameObject::Create("GarageCamera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({5.7f, 2.65f, -7.5f});
    camera->transform()->LookAt({0, 0.45f, 0});
    auto* cam = camera->AddComponent<Camera>();
    cam->fieldOfView = 45;
    cam->backgroundColor = Color(0.1f, 0.11f, 0.15f, 1);
    camera->AddComponent<AudioListener>();

    // The menu scene's screens, back to front. Each screen lies above every
    // screen that opens it: the garage (with the bonus reel) at the bottom,
    // then what the garage opens (sign-in calendar, map selection with its
    // promotion), the main menu, the settings window the menu and the garage
    // open, the quit question, and the tip over everything.
    GameObject* screens = AddCanvas("MenuCanvas", 0);
    Transform* c = screens->transform();
    ui::BuildGarage(c);
    ui::BuildSignIn(c);
    ui::BuildMapSelection(c);
    ui::BuildPopularize(c);
    ui::BuildMenu(c);
    ui::BuildSetWindow(c);
    ui::BuildShare(c);
    ui::BuildTip(c);
}

}  // namespace content::scenes
