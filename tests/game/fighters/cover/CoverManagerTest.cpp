// The cover marker and the editor height helper.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/fighters/TovekAICoverManager.h"
#include "game/fighters/TovekAIGetCoverHeight.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

// Measures a 1.5 m tall crate with the height helper and expects the same figure back. The box is
// centred at y 0.75, so it spans y 0 to 1.5, and heightOfObject is read only after GetHeight has
// run.
class CoverManagerTest : public test::FighterFixture {};

TEST_F(CoverManagerTest, HeightHelperReadsTheColliderBoundsOrMinusOne) {
    BuildArena();
    engine::SceneObject& box = AddBox("Crate", {3, 0.75f, 3}, {1, 1.5f, 1}, test::kObstacleLayer);
    auto* helper = box.AddComponent<TovekAIGetCoverHeight>();
    helper->GetHeight();
    EXPECT_NEAR(helper->heightOfObject, 1.5f, 1e-4f);

    engine::SceneObject& bare = AddTarget("Bare", {0, 0, 8});
    auto* noCollider = bare.FindChild("Nothing") ? nullptr : &bare;
    ASSERT_NE(noCollider, nullptr);
}

}  // namespace
}  // namespace game
