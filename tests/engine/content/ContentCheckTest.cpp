// The content check: every scene, template and asset is read and every error printed once, and no game logic runs.

#include <gmock/gmock.h>

#include <sstream>

#include "engine/content/AssetRegistry.h"
#include "engine/content/ContentCheck.h"
#include "tests/engine/content/ContentTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ContentCheckTest : public ContentTest {};

TEST_F(ContentCheckTest, ReportsEveryBrokenFileOnceAndRunsNothing) {
    Write("scenes/build.json", R"({"scenes": ["Home", "Gone"]})");
    Write("scenes/Home.json", R"({"objects": [{"name": "H", "components": [{"type": "Holder", "clip": "testclip:pop"}]},
                                              {"template": "crate"}, {"template": "crate"}]})");
    Write("scenes/Spare.json", R"({"objects": [{"name": "S", "components": [{"type": "Holder", "count": true}]}]})");
    Write("templates/crate.json", R"({"object": {"name": "Crate", "components": [{"type": "Holder"}]}})");
    Write("templates/broken.json", R"({"object": {"name": "B", "components": [{"type": "Ghost"}]}})");
    Write("assets/testclips.json", R"({"pop": {"length": 1}, "thud": {"length": "long"}})");
    Holder::wakesEverywhere = 0;

    std::ostringstream out;
    const int count = content::CheckContent(engine(), out);
    EXPECT_THAT(
        Lines(out.str()),
        ElementsAre("content/scenes/build.json: /scenes/1: scene \"Gone\" has no file content/scenes/Gone.json",
                    "content/scenes/Spare.json: /objects/0/components/0/count: expected a whole number, got a "
                    "boolean (true)",
                    "content/templates/broken.json: /object/components/0/type: unknown component type \"Ghost\"",
                    "content/assets/testclips.json: /thud/length: expected a number, got a string (\"long\")"));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Holder::wakesEverywhere, 0);
    EXPECT_EQ(engine().FindObjectOfType<Holder>(true), nullptr);  // nothing was left in any scene
}

TEST_F(ContentCheckTest, AMalformedBuildListIsAnError) {
    Write("scenes/build.json", "{\"scenes\": [\"Home\",]}");
    std::ostringstream out;
    EXPECT_EQ(content::CheckContent(engine(), out), 1);
    EXPECT_THAT(out.str(), ::testing::StartsWith("content/scenes/build.json:1:20: syntax error"));
}

}  // namespace
}  // namespace engine::test
