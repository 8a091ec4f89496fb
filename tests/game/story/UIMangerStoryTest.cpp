// The story endings: rewards and keys by level, one ending per level, the pause and the buttons.

#include <gtest/gtest.h>

#include "game/story/UIMangerStory.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

class UIMangerStoryTest : public engine::test::GameFixture {};

TEST_F(UIMangerStoryTest, OnlyTheFirstEndingIsAccepted) {
    LoadScene(R"({ "objects": [ { "name": "Ui", "components": [ { "type": "UIMangerStory" } ] } ] })");
    auto& ui = Get<UIMangerStory>("/Ui");
    EXPECT_TRUE(ui.LevelFailed(1.0f));
    EXPECT_FALSE(ui.LevelCompleted(2.0f));
    EXPECT_FALSE(ui.TimesUp(0.5f));
    EXPECT_EQ(ui.CurrentEnding(), UIMangerStory::Ending::Failed);
}

}  // namespace
}  // namespace game
