// The limits content must keep in the cover mode: a value that would make a level unplayable (a level id below 1,
// an empty level table, infinite health, a negative reward) is an error naming its file and path.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "tests/common/ContentRuleCases.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Adds nothing to the base fixture; the name groups these tests in the report.
class CoverContentRulesTest : public engine::test::GameFixture {};

TEST_F(CoverContentRulesTest, ValuesThatWouldBreakALevelAreRefused) {
    // Each row pairs a component with the error expected for it, and an empty text means that the
    // component is accepted. The first row is such a valid one, so a check that refused everything
    // would fail too. Paths inside lists count from 0: the second level's bad id is reported under
    // levels/1.
    const engine::test::ContentRuleCase cases[] = {
        {R"({"type": "LevelManager", "levels": [{"levelId": 1}, {"levelId": 2}], "timeToFade": 0.5})", ""},
        {R"({"type": "LevelManager", "levels": [{"levelId": 1}, {"levelId": -1}]})",
         "levels/1/levelId: must be at least 1, got -1"},
        {R"({"type": "LevelManager", "levels": []})", "levels: must not be empty"},
        {R"({"type": "LevelManager", "timeToFade": 0})", "timeToFade: must be greater than 0, got 0"},
        {R"({"type": "CoverHandler", "coverEnemies": [{"enemyGenreId": 1, "enemyHealth": 1e308}]})",
         "coverEnemies/0/enemyHealth: 1e+308 is too large for this field (finite numbers only)"},
        {R"({"type": "PlayerStats", "defaultHealth": 0})", "defaultHealth: must be greater than 0, got 0"},
        {R"({"type": "LevelCompletePanel", "rewardCoins": -50})", "rewardCoins: must be at least 0, got -50"},
        {R"({"type": "EnemyBulletStoryCover", "playerDamage": -10})", "playerDamage: must be at least 0, got -10"},
        {R"({"type": "WeaponManager", "weapons": [{"weaponId": 0, "fireRate": 2}]})",
         "weapons/0/weaponId: must be at least 1, got 0"},
        {R"({"type": "EnemyVisionSystem", "viewAngle": 400})", "viewAngle: must be between 0 and 360, got 400"},
    };
    // Keeps the loading and comparing in one shared helper, so a new limit needs just one more
    // row.
    engine::test::ExpectContentRuleErrors(engine(), cases);
}

TEST_F(CoverContentRulesTest, ALevelObjectNamedTwiceIsRefused) {
    // Filled by the builder. The problem comes back as text to compare, and the caller supplies
    // the list.
    std::vector<std::string> errors;
    // The reference is by name, so two objects called Level1 leave no way to tell which one the
    // level means.
    engine::content::BuildObjectsFromText(engine(), "content/scenes/T.json", R"({"objects": [
        {"name": "Managers", "components": [{"type": "LevelManager",
                                             "levels": [{"levelId": 1, "levelObject": "@/Level1"}]}]},
        {"name": "Level1"}, {"name": "Level1"}]})",
                                          errors);
    // Demands exactly one error. It has to give the place of the reference and both candidates,
    // /objects/1 and /objects/2, so the content's author can find the duplicate.
    EXPECT_THAT(errors, ElementsAre("content/scenes/T.json: /objects/0/components/0/levels/0/levelObject: "
                                    "\"@/Level1\" is ambiguous: /objects/1 and /objects/2 are both named \"Level1\""));
}

}  // namespace
}  // namespace game
