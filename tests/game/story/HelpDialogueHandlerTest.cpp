// The level's help dialogue: the selected level's entry shown with time frozen, closed by its button; a level with
// no dialogue shows nothing and leaves time running instead of freezing the game behind an empty screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/foundation/GameSettings.h"
#include "game/story/HelpDialogueHandler.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

constexpr const char* kHelpScene = R"({ "objects": [
  { "name": "LevelHelp", "active": false, "components": [
      { "type": "HelpDialogueHandler", "helpDialogues": ["@/LevelHelp/D1", "", "@/LevelHelp/D3"],
        "helpDialogueCanvas": "@/LevelHelp" } ],
    "children": [ { "name": "D1" }, { "name": "D3" } ] } ] })";

class HelpDialogueHandlerTest : public engine::test::GameFixture {};

TEST_F(HelpDialogueHandlerTest, ShowsTheSelectedLevelsDialogueOrNothingWithoutFreezing) {
    struct Case {
        int levelId;
        const char* shown;  // nullptr: none
    };
    for (const Case& c : {Case{1, "/LevelHelp/D1"}, Case{3, "/LevelHelp/D3"}, Case{2, nullptr}, Case{4, nullptr}}) {
        GameSettings::SetSelectedLevelId(c.levelId);
        LoadScene(kHelpScene);
        Object("/LevelHelp").SetActive(true);
        EXPECT_EQ(Object("/LevelHelp/D1").ActiveSelf(), c.shown && std::string(c.shown) == "/LevelHelp/D1");
        EXPECT_EQ(Object("/LevelHelp/D3").ActiveSelf(), c.shown && std::string(c.shown) == "/LevelHelp/D3");
        EXPECT_EQ(engine::Time::TimeScale(), c.shown ? 0.0f : 1.0f) << "level " << c.levelId;
        EXPECT_EQ(Object("/LevelHelp").ActiveSelf(), c.shown != nullptr) << "level " << c.levelId;
        if (c.shown) {
            Get<HelpDialogueHandler>("/LevelHelp").HelpCanvasDisable();
            EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
            EXPECT_FALSE(Object("/LevelHelp").ActiveSelf());
        } else {
            EXPECT_TRUE(log.Contains("no help dialogue for level " + std::to_string(c.levelId)));
        }
        Restart(false);
    }
}

}  // namespace
}  // namespace game
