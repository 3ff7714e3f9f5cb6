/*
 * Makes each model's meshes on the first call and keeps its prefab in a function-local static, so
 * later calls return the same one. The prefab's lambda holds the shared meshes and builds a new
 * object tree round them on each run, with new materials for that tree.
 */
#include "content/models/Effects.h"

#include <memory>

#include "content/Layers.h"
#include "content/models/ModelKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "foundation/Tag.h"
#include "session/AddTime.h"
#include "traffic/Rotate.h"

namespace content::models {

using namespace engine;

PrefabPtr SparksEffect() {
    static const PrefabPtr prefab = [] {
        Mesh sparks;
        // A fan of short streaks, as if thrown off backwards and up.
        const Vec3 at[7] = {{0, 0.3f, 0},          {0.15f, 0.45f, -0.2f}, {-0.2f, 0.4f, -0.15f},
                            {0.3f, 0.2f, -0.3f},   {-0.1f, 0.6f, -0.35f}, {0.05f, 0.15f, -0.45f},
                            {-0.3f, 0.25f, -0.25f}};
        // The streaks fan out evenly: the first is pitched -20 degrees and yawed -45, the last
        // pitched -68 and yawed +45.
        for (int i = 0; i < 7; ++i)
            kit::Add(sparks, Mesh::Box({0.03f, 0.03f, 0.22f}), at[i],
                     {-20.0f - 8 * i, 15.0f * (i - 3), 0});
        auto mesh = kit::Share(std::move(sparks), "Sparks");
        return std::make_shared<Prefab>("Sparks", [mesh] {
            GameObject* go = GameObject::Create("Sparks");
            kit::Visual(go->transform(), "Streaks", mesh,
                        kit::Glow("Spark", Color(1, 0.75f, 0.2f, 1)));
            auto* glow = go->AddComponent<Light>();
            glow->type = LightType::Point;
            glow->color = Color(1, 0.7f, 0.3f, 1);
            glow->range = 4;
            return go;
        });
    }();
    return prefab;
}

PrefabPtr AddTimePickup() {
    static const PrefabPtr prefab = [] {
        // A cylinder stands along y, so the quarter turn about x points its flat ends along z. At
        // 0.16 thick they lie at z -0.08 and 0.08, right where the two pairs of hands begin.
        auto face =
            kit::Share(kit::Placed(Mesh::Cylinder(0.8f, 0.16f, 24), {}, {90, 0, 0}), "ClockFace");
        Mesh hands;
        kit::Add(hands, Mesh::Box({0.08f, 0.5f, 0.04f}), {0, 0.22f, -0.1f});
        kit::Add(hands, Mesh::Box({0.36f, 0.08f, 0.04f}), {0.16f, 0, -0.1f});
        kit::Add(hands, Mesh::Box({0.08f, 0.5f, 0.04f}), {0, 0.22f, 0.1f});
        // The back pair's short hand points to -x, so from behind the clock shows the same time as
        // from the front.
        kit::Add(hands, Mesh::Box({0.36f, 0.08f, 0.04f}), {-0.16f, 0, 0.1f});
        auto handsMesh = kit::Share(std::move(hands), "ClockHands");
        auto post = kit::Share(Mesh::Cylinder(0.06f, 0.6f, 8), "ClockPost");
        return std::make_shared<Prefab>("AddTimePickup", [face, handsMesh, post] {
            GameObject* go = GameObject::Create("AddTimePickup");
            go->tag = Tag::AddTime;
            go->layer = layers::kPickup;
            go->AddComponent<AddTime>();
            go->AddComponent<Rigidbody>()->isKinematic = true;
            // Centred at half its height, the trigger stands on the road and reaches up to 2.4.
            kit::Box(go, {0, 1.2f, 0}, {3.2f, 2.4f, 2.0f}, true);
            // The face and hands hang from this node and the post from the root, so turning the
            // icon leaves the post and the trigger box still.
            GameObject* icon = kit::Node(go->transform(), "Icon", {0, 1.5f, 0});
            icon->AddComponent<Rotate>();
            kit::Visual(icon->transform(), "Face", face,
                        kit::Glow("ClockGreen", Color(0.1f, 0.9f, 0.3f, 1)));
            kit::Visual(icon->transform(), "Hands", handsMesh,
                        kit::Glow("ClockWhite", Color(1, 1, 1, 1)));
            kit::Visual(go->transform(), "Post", post,
                        kit::Paint("ClockPost", Color(0.3f, 0.3f, 0.3f, 1)), {0, 0.3f, 0});
            return go;
        });
    }();
    return prefab;
}

}  // namespace content::models
