/*
 * Builds the player, traffic and police cars from their prefabs and checks that each carries the
 * parts, tags, layers and references that the driving and traffic code reads. The fixture starts
 * an empty scene and sets up the layers, then each test instantiates models and runs a frame
 * before looking at them. One shared helper walks a car's child colliders and holds them to the
 * rule that zones stay out of the probes' sight. Another test casts the probes themselves, first
 * on an empty road and then with a car ahead.
 */
#include <set>
#include <string>
#include <tuple>

#include "content/Layers.h"
#include "content/models/PlayerCars.h"
#include "content/models/TrafficCars.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Tag.h"
#include "game/content/ContentTest.h"
#include "session/GamePlay.h"
#include "session/LineCarAudio.h"
#include "session/LineCarControl.h"
#include "traffic/AIBackTrigger.h"
#include "traffic/AIFrontTrigger.h"
#include "traffic/AISpeedTtigger.h"
#include "traffic/CarAI.h"
#include "traffic/PoliceCar.h"
#include "traffic/ProbeLayers.h"
#include "traffic/TriggerStarFont.h"

using namespace engine;

namespace {

// Models are tried out in an empty scene that is not the menu scene, so the
// player cars behave as they do on the road.
class ModelsTest : public ContentTest {
protected:
    // The base set-up comes first because it resets the game manager and registers the game's
    // content; the extra scene is added and started on top of that.
    void SetUp() override {
        ContentTest::SetUp();
        // Index 7 keeps clear of 0, 1 and 2, which Garage, Play0 and Play1 hold. The builder does
        // nothing, so the scene starts without cars or road.
        AddScene("Workshop", 7, [] {});
        Start("Workshop");
        // The empty builder sets up no layers, so it is done here, before a test instantiates a
        // model.
        content::layers::SetUp();
    }

    // Every collider below the root: zones must be triggers, untagged and
    // off the probe layers, or a car would see (or score) its own zones.
    static void ExpectZonesInvisibleToProbes(GameObject* root) {
        // Passing true takes in inactive children too, so a zone that starts switched off is held
        // to the same rules.
        for (Collider* c : root->GetComponentsInChildren<Collider>(true)) {
            // The search includes the root itself, whose collider is the solid body that probes
            // are meant to hit.
            if (c->gameObject() == root) continue;
            SCOPED_TRACE(root->name + "/" + c->gameObject()->name);
            EXPECT_TRUE(c->isTrigger);
            EXPECT_EQ(c->gameObject()->tag, "Untagged");
            EXPECT_FALSE(LayerMask(ProbeLayers::mask).Contains(c->gameObject()->layer));
        }
    }
};

// The parameter is the car's index in PlayerCarModels().
class PlayerCarModelTest : public ModelsTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(PlayerCarModelTest, CarriesEverythingTheDrivingCodeLooksUp) {
    const int id = GetParam();
    const auto& models = content::models::PlayerCarModels();
    // An assert rather than an expect, so a list of the wrong size ends the test before it is
    // indexed.
    ASSERT_EQ(static_cast<int>(models.size()), kCarModels);
    GameObject* root = Instantiate(*models[static_cast<std::size_t>(id)]);
    Frames(1);
    Transform* t = root->transform();

    EXPECT_EQ(root->tag, Tag::Player);
    EXPECT_TRUE(LayerMask(ProbeLayers::mask).Contains(root->layer))
        << "traffic must see the player";
    ASSERT_NE(root->GetComponent<Rigidbody>(), nullptr);
    auto* body = root->GetComponent<BoxCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isTrigger);
    // The box has to reach strictly below y = 0: one resting exactly on 0 would fail.
    EXPECT_LT(body->bounds().min.y, 0.0f) << "probes run at road height";

    for (const char* path : {"Body", "Body/FollowPos", "Camera/CameraBack", "Light"})
        EXPECT_NE(t->Find(path), nullptr) << path;

    auto* car = root->GetComponent<LineCarControl>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Body.get(), t->Find("Body"));
    EXPECT_TRUE(car->steeringWheel && car->cameraFollow1 && car->cameraFollow2 &&
                car->cameraFollow3);
    EXPECT_TRUE(car->speedPointer && car->gearPointer && car->shadow);
    ASSERT_EQ(car->wheelMesh.size(), 4u);
    for (auto& w : car->wheelMesh)
        EXPECT_TRUE(w);
    // These three are dereferenced next, so a missing one must end the test here.
    ASSERT_TRUE(car->rearLight && car->flame && car->backCamera);
    EXPECT_FALSE(car->rearLight->activeSelf());
    EXPECT_FALSE(car->flame->activeSelf());
    EXPECT_NE(car->backCamera->GetComponent<Camera>(), nullptr);
    EXPECT_TRUE(car->light) << "the child \"Light\" is found when the car wakes";
    EXPECT_TRUE(car->tsf) << "the front zone sits three levels below the root";
    EXPECT_EQ(car->collider.get(), body);

    // The run's camera rides in the container; it is the main camera and the ear.
    ASSERT_TRUE(car->cameraContnier);
    auto* cam = car->cameraContnier->gameObject()->GetComponentInChildren<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->tag, "MainCamera");
    EXPECT_NE(cam->gameObject()->GetComponent<AudioListener>(), nullptr);
    // The anchors stay on the car when the container moves between them.
    EXPECT_FALSE(car->cameraFollow2->IsChildOf(car->cameraContnier.get()));

    auto* audio = car->lineCarAudio.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->source);
    ASSERT_NE(audio->m_AudioClip, nullptr);
    EXPECT_GT(audio->m_AudioClip->length(), 0.5f);
    EXPECT_TRUE(audio->source->isPlaying()) << "the engine runs outside the menu scene";

    ExpectZonesInvisibleToProbes(root);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// Range leaves out its end: a count of 11 gives the ids 0 to 10.
INSTANTIATE_TEST_SUITE_P(EveryCar, PlayerCarModelTest,
                         ::testing::Range(0, content::models::kPlayerCarCount));

// Eleven cars to choose from are eleven different cars: no two share both
// shape and paint.
TEST_F(ModelsTest, PlayerCarsDifferInShapeOrPaint) {
    // Each car adds its size and paint as one key. Two cars with the same six numbers collapse
    // into one entry, and the final count falls short.
    std::set<std::tuple<float, float, float, float, float, float>> seen;
    for (const auto& model : content::models::PlayerCarModels()) {
        GameObject* root = Instantiate(*model);
        auto* renderer =
            root->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // mesh() makes a lazily built mesh on request, so the shape can be measured although
        // nothing is drawn.
        const MeshPtr& mesh = renderer->mesh();
        ASSERT_NE(mesh, nullptr);
        // Shape is compared by outer dimensions alone, so two different outlines of equal width,
        // height and length count as the same.
        const Vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
        const Color paint = renderer->sharedMaterial->GetColor("_DiffuseColor");
        seen.insert({size.x, size.y, size.z, paint.r, paint.g, paint.b});
    }
    EXPECT_EQ(static_cast<int>(seen.size()), kCarModels);
}

TEST_F(ModelsTest, TrafficModelsCarryTheirZonesAndBrakeLights) {
    // Two of each of six models make 12 cars, two more than the ten on the road; five models would
    // make ten and leave none spare.
    const auto& models = content::models::TrafficModels();
    // The pool holds two of each and must never run dry at 10 cars on the road.
    ASSERT_GE(models.size(), 6u);
    for (const auto& model : models) {
        SCOPED_TRACE(model->name);
        GameObject* root = Instantiate(*model);
        Frames(1);
        EXPECT_EQ(root->tag, Tag::AI);
        EXPECT_TRUE(LayerMask(ProbeLayers::mask).Contains(root->layer));
        auto* ai = root->GetComponent<CarAI>();
        ASSERT_NE(ai, nullptr);
        ASSERT_TRUE(ai->lightRed);
        EXPECT_FALSE(ai->lightRed->activeSelf());
        auto* front = root->GetComponentInChildren<AIFrontTrigger>();
        auto* speed = root->GetComponentInChildren<AISpeedTtigger>();
        auto* back = root->GetComponentInChildren<AIBackTrigger>();
        ASSERT_TRUE(front && speed && back);
        EXPECT_EQ(front->carAI.get(), ai);
        EXPECT_EQ(speed->carAI.get(), ai) << "the speed zone finds its car on its parent";
        EXPECT_EQ(back->carAI.get(), ai);
        ExpectZonesInvisibleToProbes(root);
        // The models are all instantiated at the same default place, so this one is switched off
        // before the next joins it there.
        root->SetActive(false);
    }
}

// A car's probes, cast from its own position along the road, see the car
// ahead in its lane and nothing of its own.
TEST_F(ModelsTest, TrafficProbesSeeTheCarAheadAndNotThemselves) {
    // The probes are cast twice from the same car, so the second car is the only thing that can
    // account for the changed result.
    const auto& models = content::models::TrafficModels();
    GameObject* probing = Instantiate(*models[0], Vec3{0, 0, 0}, Quat::identity());
    Frames(1);
    auto* ai = probing->GetComponent<CarAI>();
    // With nothing ahead, a raised flag here would mean the car had met its own body or zones.
    ai->RayHit();
    EXPECT_FALSE(ai->minSpeed);
    EXPECT_FALSE(ai->addSpeed);

    // The fifth model is picked by position, so reordering the list changes which car stands
    // ahead.
    Instantiate(*models[4], Vec3{0, 0, 9},
                Quat::identity());  // the longest model, its tail within 10
    Frames(1);
    ai->RayHit();
    EXPECT_TRUE(ai->minSpeed);
    EXPECT_FALSE(ai->addSpeed);
}

TEST_F(ModelsTest, PoliceCarResourceIsACompletePoliceCar) {
    // Loading by GamePlay's own resource name makes a renamed or unregistered prefab show up here
    // as null.
    auto prefab = engine::Resources::Load<Prefab>(GamePlay::PoliceCarResource);
    ASSERT_NE(prefab, nullptr);
    GameObject* root = Instantiate(*prefab);
    Frames(1);
    EXPECT_EQ(root->tag, Tag::Police);
    auto* police = root->GetComponent<PoliceCar>();
    ASSERT_NE(police, nullptr);
    EXPECT_TRUE(police->body && police->Wheel1 && police->Wheel2 && police->BlueLight &&
                police->RedLight);
    ASSERT_TRUE(police->audio);
    ASSERT_NE(police->audio->clip, nullptr);
    EXPECT_TRUE(police->audio->isPlaying()) << "the siren starts with the car";
    // The angle may have either sign but not be zero, while its speed must be positive.
    EXPECT_NE(police->angle, 0.0f);
    EXPECT_GT(police->angleSpeed, 0.0f);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}
