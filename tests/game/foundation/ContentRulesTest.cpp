// The limits content must keep in the foundation's components: coins from 0, positive frame rates and physics
// steps, delays that do not run backwards, opacities in 0..1.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FoundationContentRulesTest : public engine::test::GameFixture {};

TEST_F(FoundationContentRulesTest, CoinsRatesAndDelaysKeepTheirLimits) {
    struct Case {
        const char* component;
        const char* error;  // after "/objects/0/components/0/"; empty: none
    };
    const Case cases[] = {
        {R"({"type": "AddCoin", "coinValue": 0})", ""},
        {R"({"type": "AddCoin", "coinValue": -1})", "coinValue: must be at least 0, got -1"},
        {R"({"type": "TimeStepsHandler", "fixedTimeSteps": 0})", "fixedTimeSteps: must be at least 0.0001, got 0"},
        {R"({"type": "FrameLimiter", "frames": 0})", "frames: must be greater than 0, got 0"},
        {R"({"type": "Destroy", "timer": -2})", "timer: must be at least 0, got -2"},
        {R"({"type": "FadeUIImage", "targetAlpha": 2})", "targetAlpha: must be between 0 and 1, got 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::vector<std::string> errors;
        engine::content::BuildObjectsFromText(
            engine(), "content/scenes/T.json",
            std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}", errors);
        if (*c.error)
            EXPECT_THAT(errors, ElementsAre("content/scenes/T.json: /objects/0/components/0/" + std::string(c.error)));
        else
            EXPECT_THAT(errors, IsEmpty());
    }
}

}  // namespace
}  // namespace game
