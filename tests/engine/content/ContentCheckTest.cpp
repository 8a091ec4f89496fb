// The content check: every scene, template and asset is read and every error printed once, and no game logic runs.

#include <gmock/gmock.h>

#include <sstream>

#include "engine/content/AssetRegistry.h"
#include "engine/content/ContentCheck.h"
#include "tests/engine/content/ContentTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Splits the printed report so that tests can match it line by line. The newline that ends the
// last line adds no empty entry, and empty text gives an empty vector, but a blank line in between
// would count as an element and fail the match.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ContentCheckTest : public ContentTest {};

TEST_F(ContentCheckTest, ReportsEveryBrokenFileOnceAndRunsNothing) {
    // "Gone" is listed without a scene file being written for it, and being the second entry it is
    // reported at /scenes/1.
    Write("scenes/build.json", R"({"scenes": ["Home", "Gone"]})");
    // The clip reference must resolve through the manifest below even though "thud" in that
    // manifest is broken. The crate is valid and used twice, so it must add no line.
    Write("scenes/Home.json", R"({"objects": [{"name": "H", "components": [{"type": "Holder", "clip": "testclip:pop"}]},
                                              {"template": "crate"}, {"template": "crate"}]})");
    // Spare is not in the build list, yet its error is expected too: scenes are found by their
    // files as well. A boolean does not pass as the number 1.
    Write("scenes/Spare.json", R"({"objects": [{"name": "S", "components": [{"type": "Holder", "count": true}]}]})");
    Write("templates/crate.json", R"({"object": {"name": "Crate", "components": [{"type": "Holder"}]}})");
    Write("templates/broken.json", R"({"object": {"name": "B", "components": [{"type": "Ghost"}]}})");
    Write("assets/testclips.json", R"({"pop": {"length": 1}, "thud": {"length": "long"}})");
    // The counter is static and outlives a test, so it starts from zero here for the check after
    // the run to mean anything.
    Holder::wakesEverywhere = 0;

    std::ostringstream out;
    const int count = content::CheckContent(engine(), out);
    // ElementsAre fixes the order as well as the number of lines: build list, scenes, templates,
    // then assets.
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

// Loading builds on defaults (code and tests do), but shipped content must fill a table the game needs: left out
// is as empty as "[]".
TEST_F(ContentCheckTest, ATableThatMustNotBeEmptyIsCheckedOnTheBuiltObjectGivenOrNot) {
    Write("scenes/build.json", R"({"scenes": ["Home"]})");
    // "Given" has one stage, an empty object, which is enough to be not empty. "Out" leaves the
    // table out and is reported by its object path, /Left/Out, not by JSON indexes.
    Write("scenes/Home.json", R"({"objects": [{"name": "Given", "components": [{"type": "Ruled", "stages": [{}]}]},
                                              {"name": "Left", "children": [{"name": "Out",
                                                  "components": [{"type": "Ruled"}]}]}]})");
    // No scene uses this template, so its error can only come from the template being built by
    // itself.
    Write("templates/ruled.json", R"({"object": {"name": "R", "components": [{"type": "Ruled"}]}})");
    std::ostringstream out;
    EXPECT_EQ(content::CheckContent(engine(), out), 2);
    EXPECT_THAT(Lines(out.str()), ElementsAre("content/scenes/Home.json: /Left/Out:Ruled.stages: must not be empty",
                                              "template:ruled: /R:Ruled.stages: must not be empty"));
}

TEST_F(ContentCheckTest, AMalformedBuildListIsAnError) {
    Write("scenes/build.json", "{\"scenes\": [\"Home\",]}");
    std::ostringstream out;
    EXPECT_EQ(content::CheckContent(engine(), out), 1);
    // Column 20 is the closing bracket right after the trailing comma. Only the start is matched,
    // which leaves the parser's further wording free.
    EXPECT_THAT(out.str(), ::testing::StartsWith("content/scenes/build.json:1:20: syntax error"));
}

TEST_F(ContentCheckTest, StringTablesAreReadAsTheGameReadsThemAndHaveTheSameKeys) {
    Write("scenes/build.json", R"({"scenes": []})");
    // This table has the keys "a" and "b" and is the one the others are compared with.
    Write("assets/text/t_en.json", R"({"items": [{"key": "a", "value": "A"}, {"key": "b", "value": "B"}]})");
    Write("assets/text/t_de.json", "[]");
    // Items 0 to 2 are each wrong in a different way; the last is accepted despite its extra
    // "note". Since item 0 has no value, its key "a" also counts as missing.
    Write("assets/text/t_es.json",
          R"({"items": [{"key": "a"}, "b", {"key": 3, "value": "x"}, {"key": "b", "value": "B", "note": "ok"}]})");
    Write("assets/text/t_fr.json", R"({"items": {"a": "A"}})");
    Write("assets/text/t_vi.json", R"({"items": [{"key": "a", "value": "A"}, {"key": "a", "value": "A2"}]})");
    Write("assets/text/t_zh.json", R"({"items": [{"key": "a", "value": "A"},]})");

    std::ostringstream out;
    // Seven errors come from reading the files (three in es, one each in de, fr, vi and zh) and
    // two from comparing keys. The de, fr and zh tables yield no list of items, and no missing
    // keys are reported for them on top.
    EXPECT_EQ(content::CheckContent(engine(), out), 9);
    const std::string dir = "content/assets/text/";
    EXPECT_THAT(
        Lines(out.str()),
        ElementsAre(dir + R"(t_de.json: /: a string table is {"items": [{"key": text, "value": text}, ...]})",
                    dir + R"(t_es.json: /items/0/value: an item needs a text "value")",
                    dir + R"(t_es.json: /items/1: expected an item {"key": text, "value": text}, got a string ("b"))",
                    dir + "t_es.json: /items/2/key: expected a text, got a number (3)",
                    dir + "t_fr.json: /items: expected an array of items, got an object",
                    dir + R"(t_vi.json: /items/1/key: duplicate key "a" (first at /items/0))",
                    ::testing::StartsWith(dir + "t_zh.json:1:39: syntax error"),
                    dir + R"(t_es.json: /items: no item for the key "a" (content/assets/text/t_en.json has one))",
                    dir + R"(t_vi.json: /items: no item for the key "b" (content/assets/text/t_en.json has one))"));
}

}  // namespace
}  // namespace engine::test
