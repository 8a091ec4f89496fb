// The level object's own opening: first objects on, the player placed at the level start at the end of that frame,
// every direct child off when the level closes.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "tests/game/cover/levelflow/LevelFlowFixture.h"

namespace game {
namespace {

/// A registry with a player manager and one character, and a level whose start is away from the origin.
constexpr const char* kPlayerScene = R"({ "objects": [
    { "name": "Managers", "components": [ { "type": "Managers", "playerManager": "@/Players" } ] },
    { "name": "Players", "active": false, "components": [ { "type": "PlayerManager",
        "players": [ { "playerId": 1, "associatedObject": "@/Players/Kid" } ] } ],
      "children": [ { "name": "Kid", "active": false, "components": [ { "type": "PlayerCoverController" } ] } ] },
    { "name": "Level", "active": false,
      "components": [ { "type": "LevelHandler", "enableObjectsOnStart": ["@/Level/Cover1", "", "@/Level/Extra"],
                        "playerInitialPosition": "@/Level/Start" } ],
      "children": [ { "name": "Start", "transform": { "position": [3, 0, -7], "rotation": [0, 90, 0] } },
                    { "name": "Cover1", "active": false }, { "name": "Cover2", "active": false },
                    { "name": "Extra", "active": false } ] } ] })";

class LevelHandlerTest : public engine::test::GameFixture {};

TEST_F(LevelHandlerTest, OpeningActivatesTheListAndPlacesThePlayerAtTheEndOfTheFrame) {
    LoadScene(kPlayerScene);
    Step();
    Object("/Players").SetActive(true);
    AdvanceScaled(0.2);  // the character is enabled after its restart
    PlayerCoverController* player = Get<PlayerManager>("/Players").CurrentPlayerScript();
    ASSERT_NE(player, nullptr);
    const engine::Vec3 before = player->GetTransform().Position();

    Object("/Level").SetActive(true);
    EXPECT_TRUE(Object("/Level/Cover1").ActiveSelf());
    EXPECT_TRUE(Object("/Level/Extra").ActiveSelf()) << "an empty entry is skipped, the rest still opens";
    EXPECT_FALSE(Object("/Level/Cover2").ActiveSelf());
    EXPECT_EQ(player->GetTransform().Position(), before) << "placed only at the end of the frame";
    Step();
    EXPECT_NEAR(glm::distance(player->GetTransform().Position(), engine::Vec3(3, 0, -7)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(player->GetTransform().Forward(), engine::Vec3(1, 0, 0)), 1.0f, 1e-4f);

    Object("/Level/Cover2").SetActive(true);
    Object("/Level").SetActive(false);
    for (const char* child : {"/Level/Start", "/Level/Cover1", "/Level/Cover2", "/Level/Extra"}) {
        EXPECT_FALSE(Object(child).ActiveSelf()) << child;
    }
}

TEST_F(LevelHandlerTest, WithoutAPlayerTheLevelStillOpens) {
    LoadScene(kPlayerScene);
    Step();
    Object("/Level").SetActive(true);
    Step();
    EXPECT_TRUE(Object("/Level/Cover1").ActiveSelf());
    EXPECT_TRUE(log.Contains("no current player"));
}

}  // namespace
}  // namespace game
