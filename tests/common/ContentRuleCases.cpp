/*
 * Wraps each case's component in a one-object scene text, builds it and compares the collected
 * errors with the case, under a trace that names the component when a check fails.
 */
#include "tests/common/ContentRuleCases.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

void ExpectContentRuleErrors(Engine& engine, std::span<const ContentRuleCase> cases) {
    for (const ContentRuleCase& c : cases) {
        SCOPED_TRACE(c.component);
        std::vector<std::string> errors;
        content::BuildObjectsFromText(
            engine, "content/scenes/T.json",
            std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}", errors);
        // ElementsAre wants exactly one error, so a second, unexpected one fails the case too.
        if (*c.error)
            EXPECT_THAT(errors, ::testing::ElementsAre("content/scenes/T.json: /objects/0/components/0/" +
                                                       std::string(c.error)));
        else
            EXPECT_THAT(errors, ::testing::IsEmpty());
    }
}

}  // namespace engine::test
