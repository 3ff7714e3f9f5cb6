/*
 * Checks how a material stores colours by name, which colour it is lit with, and when renderers
 * share a material or get their own. The first two tests use bare materials; the last one needs an
 * engine, because its renderers sit on game objects.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

TEST(MaterialTest, ColourPropertiesAreSetReadAndReplacedByName) {
    Material body("CarBody");
    EXPECT_FALSE(body.HasProperty("_DiffuseColor"));
    // Reading a missing colour gives clear, or the fallback passed in.
    EXPECT_EQ(body.GetColor("_DiffuseColor"), Color::clear());
    EXPECT_EQ(body.GetColor("_DiffuseColor", Color::gray()), Color::gray());

    body.SetColor("_DiffuseColor", Color::red());
    body.SetColor("_EmissionColor", Color::black());
    body.SetColor("_DiffuseColor", Color::blue());
    EXPECT_TRUE(body.HasProperty("_DiffuseColor"));
    EXPECT_FALSE(body.HasProperty("_diffusecolor"));
    EXPECT_EQ(body.GetColor("_DiffuseColor"), Color::blue());
    // Three writes leave two entries: the second write to a name replaces its value in place, so
    // the first name keeps index 0.
    ASSERT_EQ(body.colors().size(), 2u);
    EXPECT_EQ(body.colors()[0].first, "_DiffuseColor");
}

TEST(MaterialTest, TheLitColourIsDiffuseThenColorThenWhite) {
    struct Case {
        bool diffuse, color;
        Color expected;
    };
    for (Case c : {Case{true, true, Color::red()}, Case{false, true, Color::green()},
                   Case{true, false, Color::red()}, Case{false, false, Color::white()}}) {
        Material m;
        if (c.color) m.SetColor(Color::green());
        if (c.diffuse) m.SetColor("_DiffuseColor", Color::red());
        // The streamed flags name the failing case: 01 is the one without a diffuse colour.
        EXPECT_EQ(m.mainColor(), c.expected) << c.diffuse << c.color;
    }
}

TEST(MaterialTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    Engine e(1);
    auto paint = std::make_shared<Material>("Paint", "_DiffuseColor", Color::white());
    auto* a = GameObject::Create("CarA")->AddComponent<MeshRenderer>(nullptr, paint);
    auto* b = GameObject::Create("CarB")->AddComponent<MeshRenderer>(nullptr, paint);

    // The first call to material() makes a copy and puts it in a's sharedMaterial slot, so later
    // calls return the same one. From then on a no longer follows paint, while b still does.
    MaterialPtr own = a->material();
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial, own);
    own->SetColor("_DiffuseColor", Color::red());
    EXPECT_EQ(paint->GetColor("_DiffuseColor"), Color::white());
    EXPECT_EQ(b->sharedMaterial->GetColor("_DiffuseColor"), Color::white());

    // Through the shared material every renderer that uses it changes.
    b->sharedMaterial->SetColor("_DiffuseColor", Color::blue());
    EXPECT_EQ(paint->GetColor("_DiffuseColor"), Color::blue());
}

}  // namespace
}  // namespace engine
