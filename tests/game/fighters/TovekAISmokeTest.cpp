// A fighter in the test arena starts in its start state and enables that state's behaviour only.

#include <gtest/gtest.h>

#include "game/fighters/TovekAIBehaviour.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

class TovekAISmokeTest : public test::FighterFixture {};

TEST_F(TovekAISmokeTest, StartsInItsStartStateWithThatSlotEnabled) {
    BuildArena();
    test::FighterOptions options;
    options.configure = [](TovekAI& ai) { ai.useNormalStateOnAwake = true; };
    TovekAI& ai = SpawnFighter(options);
    auto& normal = AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::normalStateBehaviour);
    auto& alert = AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::alertStateBehaviour);
    Step(2);
    EXPECT_EQ(ai.state, TovekAI::State::normal);
    EXPECT_TRUE(normal.Enabled());
    EXPECT_FALSE(alert.Enabled());
    EXPECT_EQ(ai.waypointIndex, -1);

    ai.SetState(TovekAI::State::alert);
    EXPECT_FALSE(normal.Enabled());
    EXPECT_TRUE(alert.Enabled());
}

}  // namespace
}  // namespace game
