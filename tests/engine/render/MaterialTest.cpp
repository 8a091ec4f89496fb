// Materials: shared assets versus a renderer's own instances, content reading, slots.

#include <gmock/gmock.h>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestFixture.h"

namespace engine::test {
namespace {

// These tests pin down who owns a material and who sees a change to it. The constructor writes two
// material assets and the textures one of them refers to, and the tests reach them either through
// the asset registry or through renderers built from scene text. A renderer starts with pointers
// to the shared assets; asking for its own material swaps a copy into that slot, after which edits
// stay with that renderer. The rest covers reading properties from content, errors with their
// paths, and materials made in code.
class MaterialTest : public RenderTest {
protected:
    MaterialTest() {
        Write("assets/textures.json", R"({"waves": {"width": 256, "height": 128}, "foam": {}})");
        Write("assets/materials.json", R"({
            "Water": {"color": [0, 0, 1, 1], "floats": {"_Glossiness": 0.5}, "textures": {"_MainTex": "waves"},
                      "textureOffsets": {"_MainTex": [0.25, 0]}, "keywords": ["_EMISSION"]},
            "Eyes": {"color": "#FF0000"}})");
    }
};

TEST_F(MaterialTest, SharedMaterialsAreTheAssetAndGetMaterialMakesTheRenderersOwnCopy) {
    LoadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "materials": ["material:Water", "material:Eyes"]}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["material:Water"]}]}]})");
    auto& a = Get<MeshRenderer>("/A");
    auto& b = Get<MeshRenderer>("/B");
    Material* water = engine().Assets().GetMutable<Material>("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(a.SharedMaterial(), water);
    EXPECT_EQ(b.SharedMaterial(), water);
    EXPECT_EQ(a.MaterialCount(), 2);
    EXPECT_EQ(a.MaterialName(), "Water");

    // The first call copies the asset and puts the copy into slot 0, so SharedMaterial returns the
    // copy from here on. Slot 1 still points at the Eyes asset, which is why only index 0 counts
    // as an instance.
    Material* own = a.GetMaterial();
    EXPECT_NE(own, water);
    EXPECT_EQ(own->name, "Water (Instance)");
    EXPECT_EQ(a.GetMaterial(), own) << "one instance per slot";
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_TRUE(a.IsInstanceAt(0));
    EXPECT_FALSE(a.IsInstanceAt(1));
    own->SetMainColor(Color::Red);
    EXPECT_EQ(water->MainColor(), Color::Blue);
    EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::Blue);
    water->SetFloat("_Glossiness", 0.9f);  // changing the asset shows on every renderer sharing it
    EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat("_Glossiness"), 0.9f);

    // A copy starts from the same materials and makes its own instance on first use.
    SceneObject& copy = Instantiate(a.Object());
    auto& c = *copy.GetComponent<MeshRenderer>();
    // The copied renderer points at the instance made for A but does not count it as its own.
    // GetMaterial therefore copies once more, and the new instance keeps the red set on A's, not
    // the asset's blue.
    EXPECT_EQ(c.SharedMaterial(), own);
    EXPECT_FALSE(c.IsInstanceAt(0));
    EXPECT_NE(c.GetMaterial(), own);
    EXPECT_EQ(c.GetMaterial()->MainColor(), Color::Red);
}

TEST_F(MaterialTest, AMaterialReadsItsPropertiesFromContent) {
    const Material* water = engine().Assets().Get<Material>("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->name, "Water");
    EXPECT_EQ(water->MainTextureName(), "waves");
    ASSERT_NE(water->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(water->GetTexture("_MainTex")->width, 256);
    EXPECT_EQ(water->MainTextureOffset(), Vec2(0.25f, 0.0f));
    EXPECT_EQ(water->GetTextureScale("_MainTex"), Vec2(1.0f, 1.0f));
    EXPECT_TRUE(water->IsKeywordEnabled("_EMISSION"));
    // Keywords and properties are kept apart: enabling _EMISSION does not make _EmissionColor
    // exist.
    EXPECT_FALSE(water->HasProperty("_EmissionColor"));
    EXPECT_EQ(water->GetColor("_EmissionColor"), Color::White) << "an unset colour reads white";
    EXPECT_EQ(engine().Assets().Get<Material>("Eyes")->MainColor(), Color::Red);
}

TEST_F(MaterialTest, ABrokenMaterialNamesTheFileAndPath) {
    Write("assets/materials/Broken.json", R"({"glow": 1, "textures": {"_MainTex": "nowhere"}})");
    // The result is ignored because the problems go to the log. Both are expected, so reading
    // carries on after the unknown member and still checks the texture name.
    engine().Assets().Get<Material>("Broken");
    EXPECT_TRUE(log.Contains("content/assets/materials/Broken.json: /glow: unknown member \"glow\""));
    EXPECT_TRUE(log.Contains("content/assets/materials/Broken.json: /textures/_MainTex: unknown texture \"nowhere\""));
    // ElementsAre with one matcher demands exactly one error. Water at index 0 resolves, so only
    // index 1 is reported.
    EXPECT_THAT(BuildErrors(R"({"objects": [{"name": "X", "components": [
        {"type": "MeshRenderer", "materials": ["material:Water", "material:Missing"]}]}]})"),
                ::testing::ElementsAre(::testing::HasSubstr("/objects/0/components/0/materials/1")));
}

TEST_F(MaterialTest, CodeMadeMaterialsLiveAsLongAsARendererUsesThem) {
    SceneObject& o = engine().CreateObject("Blob");
    auto* r = o.AddComponent<SkinnedMeshRenderer>();
    Material* raw = nullptr;
    {
        std::shared_ptr<Material> made = Material::Create("Made");
        raw = made.get();
        // The renderer gets a raw pointer while `made` is the only owner in the test. Once the
        // block closes, raw stays valid only because the renderer keeps the material alive itself.
        r->SetSharedMaterials({raw, engine().Assets().GetMutable<Material>("Eyes")});
    }
    ASSERT_EQ(r->SharedMaterial(), raw);
    EXPECT_EQ(r->SharedMaterial()->name, "Made");
    EXPECT_EQ(r->SharedMaterialAt(1)->name, "Eyes");
    EXPECT_EQ(r->SharedMaterialAt(5), nullptr);
    // With two slots, index 5 is out of range: reading it gives null, and writing it only logs a
    // warning.
    r->SetSharedMaterialAt(5, raw);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Material slot 5 is out of range on the SkinnedMeshRenderer of /Blob"));

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Green);
    r->SetPropertyBlock(block);
    EXPECT_TRUE(r->HasPropertyBlock());
    EXPECT_EQ(r->SharedMaterial()->MainColor(), Color::White) << "a property block leaves the material alone";
}

}  // namespace
}  // namespace engine::test
