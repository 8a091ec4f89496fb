// How content writes the ads SDK's native-ad settings: names read into the SDK's values, members left out keep
// their defaults, and a bad value is an error at its path that leaves the rest as read.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"
#include "engine/services/AdsContentCodecs.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ads::AdChoicesPlacement;
using ads::MediaAspectRatio;
using ::testing::ElementsAreArray;

// Feeds small JSON texts through content::ReadValue into the ads settings types and compares both
// the resulting values and the collected errors. Each table row holds the text, the values
// expected after reading and the exact error list. Reading does not stop at a bad member: its
// field keeps the default, the error is recorded with its path, and the other members are still
// read.
TEST_F(EngineFixture, NativeAdOptionsReadTheirNamesAndReportBadValuesAtTheirPath) {
    const struct {
        const char* json;
        // The value expected after reading, also when the text is wrong: "Wide" is refused and
        // leaves Any, while the TopLeft beside it is still taken.
        MediaAspectRatio ratio;
        AdChoicesPlacement placement;
        // Order matters, as ElementsAreArray compares position by position. Unknown members come
        // before bad values: "size" is reported ahead of "adChoicesPlacement", although
        // nlohmann::json sorts its keys the other way round.
        std::vector<std::string> errors;
    } cases[] = {
        {R"({"mediaAspectRatio": "Portrait", "adChoicesPlacement": "BottomRight"})",
         MediaAspectRatio::Portrait,
         AdChoicesPlacement::BottomRight,
         {}},
        {"{}", MediaAspectRatio::Any, AdChoicesPlacement::TopRight, {}},
        {R"({"mediaAspectRatio": "Wide", "adChoicesPlacement": "TopLeft"})",
         MediaAspectRatio::Any,
         AdChoicesPlacement::TopLeft,
         {"ads.json: /mediaAspectRatio: expected one of Any, Landscape, Portrait, Square, found \"Wide\""}},
        {R"({"size": 3, "adChoicesPlacement": 2})",
         MediaAspectRatio::Any,
         AdChoicesPlacement::TopRight,
         {"ads.json: /: unknown member \"size\"",
          "ads.json: /adChoicesPlacement: expected one of TopRight, TopLeft, BottomRight, BottomLeft, found 2"}},
        {R"("Square")",
         MediaAspectRatio::Any,
         AdChoicesPlacement::TopRight,
         {"ads.json: /: expected an object, found \"Square\""}},
    };
    for (const auto& c : cases) {
        // A new context and a new options object for each row, so that neither errors nor values
        // carry over from the row before.
        ReadContext context(engine(), "ads.json");
        ads::NativeAdOptions options;
        content::ReadValue(options, nlohmann::json::parse(c.json), context);
        EXPECT_EQ(options.mediaAspectRatio, c.ratio) << c.json;
        EXPECT_EQ(options.adChoicesPlacement, c.placement) << c.json;
        EXPECT_THAT(context.Errors(), ElementsAreArray(c.errors)) << c.json;
    }
}

TEST_F(EngineFixture, ANativeTemplateStyleReadsItsTemplateAndRefusesOtherMembers) {
    const struct {
        const char* json;
        // "medium" is the default and is expected whenever the text gives no usable template,
        // including a number in its place.
        const char* templateId;
        // An explicit null is an error, unlike an empty object, which simply leaves the default.
        std::vector<std::string> errors;
    } cases[] = {
        {R"({"templateId": "small"})", "small", {}},
        {"{}", "medium", {}},
        {R"({"templateId": 4, "colour": "red"})",
         "medium",
         {"ads.json: /: unknown member \"colour\"", "ads.json: /templateId: expected a text, got a number (4)"}},
        {"null", "medium", {"ads.json: /: expected an object, found null"}},
    };
    for (const auto& c : cases) {
        ReadContext context(engine(), "ads.json");
        ads::NativeTemplateStyle style;
        content::ReadValue(style, nlohmann::json::parse(c.json), context);
        EXPECT_EQ(style.templateId, c.templateId) << c.json;
        EXPECT_THAT(context.Errors(), ElementsAreArray(c.errors)) << c.json;
    }
}

}  // namespace
}  // namespace engine::test
