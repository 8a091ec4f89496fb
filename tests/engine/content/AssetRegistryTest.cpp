// Typed assets from their own files, from a manifest and from code; shared and cached; unknown and broken ones.
// Text resources by name.

#include <gmock/gmock.h>

#include "engine/content/AssetRegistry.h"
#include "tests/engine/content/ContentTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class AssetRegistryTest : public ContentTest {
protected:
    AssetRegistryTest() {
        Write("assets/testclips/splash.json", R"({"length": 1.5})");
        Write("assets/testclips.json", R"({"pop": {"length": 0.25}, "thud": {"length": "long"}})");
        Write("assets/text/localizedText_en.json", R"({"items": [{"key": "play", "value": "Play"}]})");
    }
};

TEST_F(AssetRegistryTest, AssetsComeFromTheirFileOrTheManifestAndAreShared) {
    AssetRegistry& assets = engine().Assets();
    const Clip* splash = assets.Get<Clip>("splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->length, 1.5f);
    const Clip* pop = assets.Get<Clip>("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->length, 0.25f);
    EXPECT_EQ(assets.Get<Clip>("splash"), splash);  // read once

    // A data asset changed at run time is seen through every reference to it.
    assets.GetMutable<Clip>("splash")->plays = 3;
    EXPECT_EQ(AssetRef<Clip>("splash")->plays, 3);

    auto made = std::make_unique<Clip>();
    made->length = 9.0f;
    assets.RegisterAsset<Clip>("generated", std::move(made));
    EXPECT_FLOAT_EQ(assets.Get<Clip>("generated")->length, 9.0f);
    EXPECT_THAT(assets.Names<Clip>(), ElementsAre("generated", "pop", "splash", "thud"));
}

TEST_F(AssetRegistryTest, UnknownAndBrokenAssetsAreLoggedOnce) {
    AssetRegistry& assets = engine().Assets();
    EXPECT_EQ(assets.Get<Clip>("missing"), nullptr);
    EXPECT_EQ(assets.Get<Clip>("missing"), nullptr);
    EXPECT_EQ(log.Count("Unknown testclip \"missing\""), 1);
    EXPECT_FALSE(assets.Has<Clip>("missing"));
    EXPECT_TRUE(assets.Has<Clip>("pop"));

    // A bad value is reported with the manifest's name and the entry's path; the rest of the asset is kept.
    const Clip* thud = assets.Get<Clip>("thud");
    ASSERT_NE(thud, nullptr);
    EXPECT_FLOAT_EQ(thud->length, 0.0f);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "content/assets/testclips.json: /thud/length: expected a number, got a string (\"long\")"));
    EXPECT_THAT(assets.LoadErrors(), ElementsAre(::testing::HasSubstr("/thud/length")));
}

TEST_F(AssetRegistryTest, TextResourcesByName) {
    const std::optional<std::string> text = engine().Assets().LoadText("localizedText_en");
    ASSERT_TRUE(text.has_value());
    EXPECT_THAT(*text, ::testing::HasSubstr("\"Play\""));
    EXPECT_FALSE(engine().Assets().LoadText("localizedText_klingon").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Text resource \"localizedText_klingon\" not found "
                             "(content/assets/text/localizedText_klingon.json)"));
    EXPECT_FALSE(engine().Assets().LoadText("../scenes/build").has_value());  // names stay inside the folder
}

}  // namespace
}  // namespace engine::test
