// The script driver: a tiny boot scene with a button that opens a panel, driven by scripts that pass and fail.

#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Panel starts inactive and Open's onClick, a SetActive with the argument true, is what turns it
// on, so a script can tell a tap that worked from one that did nothing.
constexpr const char* kBoot = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Open", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "@/Canvas/Panel", "operation": "SetActive", "argument": true}]}]},
    {"name": "Panel", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [0, 600]}],
     "children": [{"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Settings Menu"}]}]}
  ]}]})";

using RunResult = soak::test::Result;

// GoogleTest builds a new fixture for each test, so each starts with a content folder holding just
// the Boot scene and an empty data folder. Within one test, every run shares both folders; a
// script that stored something would be seen by the runs after it.
class ScriptTest : public ::testing::Test {
protected:
    engine::test::TempDir content;
    engine::test::TempDir data;
    ScriptTest() {
        content.Write("scenes/build.json", R"({"scenes": ["Boot"]})");
        content.Write("scenes/Boot.json", kBoot);
    }
    // Overwrites the same test.script in the data folder on each call, and that name is what the
    // "test.script:2:" expectations match. The run uses the default merged mode, so text the
    // program prints on stderr is found in `out` as well.
    RunResult Script(const std::string& text) {
        const auto file = data.Write("test.script", text);
        return soak::test::RunSoakSquad("script " + file.string() + " --content " + content.Path().string() +
                                        " --data " + data.Path().string());
    }
};

TEST_F(ScriptTest, APassingScriptDrivesTheWidgets) {
    // TotalCoins has never been stored here, yet both pref checks must pass: a missing number is
    // compared as 0. The title's text holds a space and needs no quotes.
    RunResult r = Script(R"(# open the panel
expect scene Boot
expect inactive /Canvas/Panel
tap /Canvas/Open
expect active /Canvas/Panel
expect text /Canvas/Panel/Title Settings Menu
until active /Canvas/Panel 1
frames 3
wait 0.5
expect pref TotalCoins == 0
expect pref TotalCoins < 1
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The count is of lines, not commands: ten commands and the leading # line make 11, so adding
    // or removing even a comment changes it.
    EXPECT_THAT(r.out, HasSubstr("script passed: 11 line(s)"));
}

TEST_F(ScriptTest, FailuresNameTheLineWhatWasExpectedAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* said;
    };
    for (const Case& c : {
             // `said` is matched as a substring, so each case pins only the part of the message it
             // is about: the expected side, the found side, or the echoed command.
             Case{"expect text /Canvas/Panel/Title Sound", "expected: text \"Sound\""},
             Case{"expect active /Canvas/Panel", "found:    /Canvas/Panel inactive"},
             Case{"expect scene Home", "found:    scene Boot"},
             Case{"until scene Home 0.5", "expected: scene Home within 0.5 s"},
             Case{"expect pref TotalCoins >= 10", "found:    TotalCoins = (missing)"},
             Case{"expect log dolphins", "a log line containing \"dolphins\""},
             Case{"tap /Canvas/Nowhere", "test.script:2: tap /Canvas/Nowhere"},
             Case{"fly away", "unknown command \"fly\""},
             Case{"wait soon", "wait needs seconds"},
         }) {
        RunResult r = Script(std::string("frames 1\n") + c.script + "\nframes 1\n");
        EXPECT_NE(r.exitCode, 0) << c.script;
        EXPECT_THAT(r.out, HasSubstr(c.said)) << c.script << "\n" << r.out;
        EXPECT_THAT(r.out, HasSubstr(":2: ")) << "the failing line is named";
    }
}

TEST_F(ScriptTest, NumbersOutOfRangeAndOpenQuotesAreErrorsNamingTheLine) {
    struct Case {
        const char* line;
        const char* said;
    };
    for (const Case& c : {
             // The limits agree with each other: 86400 seconds at 60 frames a second is 5184000
             // frames. 5184001 and 86400.5 lie just past them, while 1e300 and 9e18 are far
             // outside.
             Case{"frames 1e10", "frames needs a whole number from 0 to 5184000"},
             Case{"frames 5184001", "frames needs a whole number from 0 to 5184000"},
             Case{"frames -1", "frames needs a whole number"},
             Case{"wait 1e300", "wait needs seconds from 0 to 86400"},
             Case{"wait 86400.5", "wait needs seconds from 0 to 86400"},
             Case{"until scene Home 1e300", "until needs a timeout from 0 to 86400 seconds"},
             Case{"until active /Canvas/Panel 9e18", "until needs a timeout from 0 to 86400 seconds"},
             Case{"drag /Canvas/Open 1e300 0", "drag needs numbers DX DY from -100000 to 100000 pixels"},
             Case{"tap \"/Canvas/Open", "a double quote is not closed"},
             Case{"expect text /Canvas/Panel/Title \"Settings Menu", "a double quote is not closed"},
         }) {
        RunResult r = Script(std::string("frames 1\n") + c.line + "\nframes 1\n");
        EXPECT_EQ(r.exitCode, 1) << c.line << "\n" << r.out;
        // Pins the whole layout: file name, line number and the line as written, then an indented
        // error on the next line. The message may go on after `said`.
        EXPECT_THAT(r.out, HasSubstr(std::string("test.script:2: ") + c.line + "\n  error: " + c.said))
            << c.line << "\n"
            << r.out;
        // Only the leading `frames 1` is counted; the refused line is not, and neither is the one
        // after it.
        EXPECT_THAT(r.out, HasSubstr("script failed after 1 line(s)")) << c.line;
    }
}

TEST_F(ScriptTest, AByteOrderMarkIsSkippedAndAPathThatIsNoFileFails) {
    // The mark's bytes stand in a literal of their own because a hex escape takes in every hex
    // digit that follows: joined to "expect", the last one would read as \xBFe.
    RunResult bom = Script(
        "\xEF\xBB\xBF"
        "expect scene Boot\nframes 2\n");
    EXPECT_EQ(bom.exitCode, 0) << bom.out;
    EXPECT_THAT(bom.out, HasSubstr("script passed: 2 line(s)"));

    // These runs bypass Script(), which always writes a readable file. The first path is the data
    // folder itself, the second a name in it that was not created.
    const std::string options = " --content " + content.Path().string() + " --data " + data.Path().string();
    for (const auto& [path, said] : {std::pair{data.Path().string(), "it is a folder"},
                                     std::pair{(data.Path() / "missing.script").string(), "no such file"}}) {
        RunResult r = soak::test::RunSoakSquad("script " + (path + options));
        // Exit code 2 means the script could not be read at all; a line that fails in a script
        // that was read gives 1, as in the test above.
        EXPECT_EQ(r.exitCode, 2) << path << "\n" << r.out;
        EXPECT_THAT(r.out, HasSubstr("script: cannot read \"" + path + "\": " + said)) << r.out;
        EXPECT_THAT(r.out, Not(HasSubstr("script passed")));
    }
}

}  // namespace
