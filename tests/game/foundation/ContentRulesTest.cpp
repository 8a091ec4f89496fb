// The limits content must keep in the foundation's components: coins from 0, positive frame rates and physics
// steps, delays that do not run backwards, opacities in 0..1.

#include <gmock/gmock.h>

#include "tests/common/ContentRuleCases.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

class FoundationContentRulesTest : public engine::test::GameFixture {};

TEST_F(FoundationContentRulesTest, CoinsRatesAndDelaysKeepTheirLimits) {
    const engine::test::ContentRuleCase cases[] = {
        {R"({"type": "AddCoin", "coinValue": 0})", ""},
        {R"({"type": "AddCoin", "coinValue": -1})", "coinValue: must be at least 0, got -1"},
        {R"({"type": "TimeStepsHandler", "fixedTimeSteps": 0})", "fixedTimeSteps: must be at least 0.0001, got 0"},
        {R"({"type": "FrameLimiter", "frames": 0})", "frames: must be greater than 0, got 0"},
        {R"({"type": "Destroy", "timer": -2})", "timer: must be at least 0, got -2"},
        {R"({"type": "FadeUIImage", "targetAlpha": 2})", "targetAlpha: must be between 0 and 1, got 2"},
    };
    engine::test::ExpectContentRuleErrors(engine(), cases);
}

}  // namespace
}  // namespace game
