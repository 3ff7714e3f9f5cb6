/*
 * Checks which camera is picked as the main one, how a viewport becomes pixels, and which
 * renderers and lights are listed for drawing. The tests change tags, enabled flags and active
 * states, then read the static lists again at once. After a Destroy they run one frame before
 * looking.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Engine e{1};
    // Sets tag and depth around AddComponent: the depth arrives when the camera already exists, so
    // the choice of main camera has to respect later changes.
    Camera* Cam(const char* name, const char* tag, float depth) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(CameraTest, MainIsTheDeepestEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* mirror = Cam("BackCamera", "Untagged", 5);
    EXPECT_EQ(Camera::main(), nullptr);  // untagged cameras never count

    Camera* menu = Cam("MenuCamera", "MainCamera", 0);
    Camera* chase = Cam("ChaseCamera", "MainCamera", 1);
    Camera* twin = Cam("TwinCamera", "MainCamera", 1);
    EXPECT_EQ(Camera::main(), chase);  // equal depths: the one enabled first

    chase->SetEnabled(false);
    EXPECT_EQ(Camera::main(), twin);
    // The component stays enabled here; its inactive object is enough to rule it out.
    twin->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), menu);
    menu->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);

    chase->SetEnabled(true);
    EXPECT_EQ(Camera::main(), chase);
    // Runs from low depth to high (0, 1, 5) and includes the untagged mirror; twin is missing
    // because its object is still inactive.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{menu, chase, mirror}));
    Destroy(chase->gameObject());
    e.Frame(1.0 / 60);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, PixelRectScalesTheViewportToTheScreenAndClipsIt) {
    Camera* c = Cam("Mirror", "Untagged", 1);
    // On a 1280 by 720 screen, x is 0.25 * 1280 = 320 and y is 0.75 * 720 = 540. Half the height
    // would be 360, but 180 pixels remain above 540. The aspect follows the clipped size.
    c->rect = Rect(0.25f, 0.75f, 0.5f, 0.5f);  // runs off the top
    EXPECT_EQ(c->pixelRect(), Rect(320, 540, 640, 180));
    EXPECT_FLOAT_EQ(c->aspect(), 640.0f / 180.0f);
}

TEST_F(CameraTest, TheDrawListsFollowEnablingActivationAndDestruction) {
    GameObject* car = GameObject::Create("Car");
    GameObject* body = GameObject::Create("Body", car->transform());
    auto* paint = body->AddComponent<MeshRenderer>();
    auto* lamp = body->AddComponent<Light>();
    auto* road = GameObject::Create("Road")->AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::active(), (std::vector<MeshRenderer*>{paint, road}));
    EXPECT_EQ(Light::active(), (std::vector<Light*>{lamp}));

    car->SetActive(false);  // a pooled car put away
    EXPECT_EQ(MeshRenderer::active(), (std::vector<MeshRenderer*>{road}));
    EXPECT_TRUE(Light::active().empty());
    car->SetActive(true);
    // With road off, paint alone in the list shows that it came back with its parent.
    road->SetEnabled(false);
    EXPECT_EQ(MeshRenderer::active(), (std::vector<MeshRenderer*>{paint}));

    Destroy(car);
    e.Frame(1.0 / 60);
    EXPECT_TRUE(MeshRenderer::active().empty());
    EXPECT_TRUE(Light::active().empty());
}

}  // namespace
}  // namespace engine
