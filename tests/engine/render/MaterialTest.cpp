/*
 * Checks when a material glows and which material a mesh renderer draws with: the shared one, a
 * private copy made on demand, or the default when none is set. Most checks compare addresses as
 * well as colours, because equal colours alone would not tell a copy from the shared object.
 * Materials loaded by path are shared, so an edit to one shows in every renderer still drawing
 * with it. The keyword tests need just a Material on the stack; those that load assets or create
 * scene objects use the engine fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MaterialTest : public testsupport::EngineTest {
protected:
    // A null path leaves materialAsset unset, which makes the renderer fall back to
    // Material::Default(). Two calls with one path give two renderers that share a single
    // Material.
    MeshRenderer* MakeRenderer(const char* materialPath) {
        auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
        r->mesh = "Box";
        if (materialPath) r->materialAsset = AssetRef<Material>::Load(materialPath);
        return r;
    }
};

}  // namespace

TEST(Material, EmissionKeywordTurnsEmissionColourOnAndOff) {
    Material m;
    m.emissionColor = {1, 0.5f, 0, 1};
    // A colour alone does not glow: until the keyword is on, the effective emission is all zeros,
    // alpha included.
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.EffectiveEmission(), Color(0, 0, 0, 0));
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.emission);
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.EffectiveEmission(), Color(1, 0.5f, 0, 1));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.EffectiveEmission(), Color(0, 0, 0, 0));
}

TEST(Material, OtherKeywordsAreRememberedOnceEach) {
    Material m;
    m.EnableKeyword("_NORMALMAP");
    m.EnableKeyword("_NORMALMAP");
    EXPECT_TRUE(m.IsKeywordEnabled("_NORMALMAP"));
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    // The keyword was enabled twice but is disabled once. Had the second call stored another
    // entry, one would be left over and the keyword would still read as enabled.
    m.DisableKeyword("_NORMALMAP");
    EXPECT_FALSE(m.IsKeywordEnabled("_NORMALMAP"));
}

TEST_F(MaterialTest, AssetFileReadsEveryFieldAndIsSharedByPath) {
    AssetRef<Material> a = AssetRef<Material>::Load("Materials/TestGlow");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->color, Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(a->emissionColor, Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(a->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(a->tiling, Vec2(2, 3));
    EXPECT_EQ(a->shader, MaterialShader::Unlit);
    // Compares addresses: the second load must give the same object, not an equal one.
    EXPECT_EQ(a.Get(), AssetRef<Material>::Load("Materials/TestGlow").Get());
}

TEST_F(MaterialTest, UnknownShaderNameKeepsLitWithAWarning) {
    // Has to exist before the load, since the warning is logged while the file is read.
    LogCapture log;
    AssetRef<Material> m = AssetRef<Material>::Load("Materials/TestBadShader");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, MaterialShader::Lit);
    // The bad shader name costs that one field; the colour in the same file is still read.
    EXPECT_EQ(m->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(log.ContainsFragment("bad value for 'shader'"));
}

TEST_F(MaterialTest, SceneFileRendererNamesItsMaterialAndMesh) {
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "lamp", "components": [
            {"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/TestGlow", "color": [1, 0, 0, 1]}]}
    ]})"),
                                                "T"));
    auto* r = GameObject::Find("lamp")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sharedMesh(), Mesh::Primitive("Sphere").get());
    EXPECT_EQ(r->sharedMaterial(), AssetRef<Material>::Load("Materials/TestGlow").Get());
    // The renderer's colour is separate from its material's: red here, while TestGlow's own colour
    // is (0.2, 0.3, 0.4).
    EXPECT_EQ(r->color, Color(1, 0, 0, 1));
}

TEST_F(MaterialTest, MaterialIsAPerRendererCopyAndSharedMaterialStaysShared) {
    MeshRenderer* a = MakeRenderer("Materials/TestGlow");
    MeshRenderer* b = MakeRenderer("Materials/TestGlow");
    Material* shared = a->sharedMaterial();
    EXPECT_EQ(&a->drawMaterial(), shared);

    // The first material() call has a lasting effect: it makes the copy, and drawMaterial()
    // returns that copy from then on. Use sharedMaterial() to look without splitting the renderer
    // off.
    Material* own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // made once
    own->color = Color::Red();
    EXPECT_EQ(&a->drawMaterial(), own);
    EXPECT_EQ(shared->color, Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(&b->drawMaterial(), shared);

    // Editing the shared material reaches every renderer still drawing with it.
    shared->color = Color::Green();
    EXPECT_EQ(b->drawMaterial().color, Color::Green());
    EXPECT_EQ(a->drawMaterial().color, Color::Red());
    // Restores the colour from the asset file, because the edited object is the one shared under
    // this path.
    shared->color = Color(0.2f, 0.3f, 0.4f, 1);
}

TEST_F(MaterialTest, ReplacingTheSharedMaterialDropsTheCopy) {
    MeshRenderer* r = MakeRenderer("Materials/TestGlow");
    // Calling material() first makes sure there is a copy to drop.
    r->material()->color = Color::Red();
    auto replacement = std::make_shared<Material>();
    replacement->color = Color::Green();
    r->SetSharedMaterial(AssetRef<Material>(replacement));
    EXPECT_EQ(&r->drawMaterial(), replacement.get());
    // Assigning the field directly does the same.
    r->material()->color = Color::Red();
    r->materialAsset = AssetRef<Material>::Load("Materials/TestGlow");
    EXPECT_EQ(&r->drawMaterial(), r->sharedMaterial());
}

TEST_F(MaterialTest, RendererWithoutMaterialDrawsDefaultAndCopiesItOnDemand) {
    MeshRenderer* r = MakeRenderer(nullptr);
    EXPECT_EQ(r->sharedMaterial(), Material::Default().get());
    r->material()->color = Color::Red();
    // The default material serves renderers that have none of their own, so the red must land in
    // the copy.
    EXPECT_EQ(Material::Default()->color, Color::White());
    EXPECT_EQ(r->drawMaterial().color, Color::Red());
}

TEST_F(MaterialTest, EmissionOverrideReplacesMaterialEmissionUntilCleared) {
    MeshRenderer* glowing = MakeRenderer("Materials/TestGlow");
    MeshRenderer* plain = MakeRenderer(nullptr);
    EXPECT_EQ(glowing->emission(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(plain->emission(), Color(0, 0, 0, 0));

    glowing->SetEmissionOverride({0, 0, 2, 1});
    plain->SetEmissionOverride({0, 1, 0, 1});  // works with the keyword off too
    EXPECT_TRUE(glowing->hasEmissionOverride());
    // The blue of 2 comes back as 2: an override may exceed 1 and is not clamped.
    EXPECT_EQ(glowing->emission(), Color(0, 0, 2, 1));
    EXPECT_EQ(plain->emission(), Color(0, 1, 0, 1));
    // The materials themselves are untouched.
    EXPECT_EQ(glowing->sharedMaterial()->EffectiveEmission(), Color(1, 0.5f, 0, 1));
    // This shared material is Material::Default(), so an override written into it would make other
    // renderers without a material glow too.
    EXPECT_EQ(plain->sharedMaterial()->EffectiveEmission(), Color(0, 0, 0, 0));

    glowing->ClearEmissionOverride();
    EXPECT_FALSE(glowing->hasEmissionOverride());
    EXPECT_EQ(glowing->emission(), Color(1, 0.5f, 0, 1));
}

TEST_F(MaterialTest, KeywordOnARenderersCopyLeavesTheSharedMaterialAlone) {
    MeshRenderer* a = MakeRenderer(nullptr);
    MeshRenderer* b = MakeRenderer(nullptr);
    a->material()->emissionColor = {1, 1, 1, 1};
    // Returns the copy made on the line before, so the colour and the keyword end up on one object
    // while b stays on the default.
    a->material()->EnableKeyword("_EMISSION");
    EXPECT_EQ(a->emission(), Color(1, 1, 1, 1));
    EXPECT_EQ(b->emission(), Color(0, 0, 0, 0));
    a->material()->DisableKeyword("_EMISSION");
    EXPECT_EQ(a->emission(), Color(0, 0, 0, 0));
}
