/*
 * Checks the stages text passes before it is drawn: bytes are decoded to code points, rich text
 * tags are stripped, and glyphs are fetched from an atlas that must also work without a font.
 */
#include <gtest/gtest.h>

#include "engine/window/GlyphAtlas.h"
#include "engine/window/UiDrawer.h"
#include "tests/common/EngineFixture.h"

namespace engine {
namespace {

TEST(TextTest, Utf8DecodesTheThreeLanguagesAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Play"), U"Play");
    EXPECT_EQ(DecodeUtf8("Chơi"), U"Chơi");
    EXPECT_EQ(DecodeUtf8("Tiếng Việt"), U"Tiếng Việt");
    EXPECT_EQ(DecodeUtf8("开始游戏"), U"开始游戏");
    // 0xff cannot occur in UTF-8. The literal is split because "b" would otherwise be read as
    // another hex digit.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              U"a\uFFFD"
              "b");
    // Two bytes of a three-byte character: each gets its own replacement.
    EXPECT_EQ(DecodeUtf8("\xe5\xbc"), U"\uFFFD\uFFFD");  // cut short at the end
}

TEST(TextTest, RichTextTagsAreNotDrawnButOtherAngleBracketsAre) {
    struct Case {
        const char* text;
        bool rich;
        const char* shown;
    };
    // Tags go when rich is set; a bare "<" or an unclosed tag stays.
    const Case cases[] = {
        {"<b>Win</b>", true, "Win"},          {"<color=#ff0000>3</color> left", true, "3 left"},
        {"<size=40>Big</size>", true, "Big"}, {"1 < 2 > 0", true, "1 < 2 > 0"},
        {"<b>Win</b>", false, "<b>Win</b>"},  {"open <b", true, "open <b"},
    };
    for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text, c.rich), c.shown) << c.text;
}

TEST(TextTest, AMissingFontIsNamedOnceAndItsGlyphsArePlaceholders) {
    test::TempDir dir;
    LogCapture log;
    GlyphAtlas atlas({dir.Path() / "NoSuchFont.ttf"});
    EXPECT_FALSE(atlas.HasFont());
    EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchFont.ttf"));
    const Glyph& a = atlas.Get(U'A', 20);
    EXPECT_TRUE(a.missing);
    // A placeholder still takes up width, so text keeps its spacing.
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_FALSE(atlas.Get(U' ', 20).missing);  // a space is not a missing glyph
    EXPECT_GT(atlas.LineHeight(20), 0.0f);
}

}  // namespace
}  // namespace engine
