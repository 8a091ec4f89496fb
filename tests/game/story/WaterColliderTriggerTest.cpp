// A water zone: its linked object is on while the character is inside, and a vehicle leaving it fails the level.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/story/UIMangerStory.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Moves a character and a two-collider car in and out of one trigger zone, then reads the linked
// object's active flag and the ending held by the story UI. The zone reaches 5 units from the
// origin along x and z. The car starts inside it and the character outside at x = 20, so both
// start states are checked before anything moves.
constexpr const char* kZoneScene = R"({ "objects": [
  { "name": "Ui", "components": [ { "type": "UIMangerStory" } ] },
  { "name": "Linked" },
  { "name": "Zone", "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [10, 2, 10] },
      { "type": "WaterColliderTrigger", "waterColliderZone": "@/Linked" } ] },
  { "name": "Kid", "transform": { "position": [20, 0, 0] }, "components": [
      { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ],
    "children": [ { "name": "Colliders", "tag": "PlayerCol", "children": [
        { "name": "Body", "components": [ { "type": "BoxCollider" } ] } ] } ] },
  { "name": "Car", "transform": { "position": [0, 0, 0] }, "components": [
      { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ],
    "children": [ { "name": "Front", "tag": "car", "transform": { "position": [0, 0, 1] },
                    "components": [ { "type": "BoxCollider" } ] },
                  { "name": "Back", "tag": "car", "transform": { "position": [0, 0, -1] },
                    "components": [ { "type": "BoxCollider" } ] } ] } ] })";

class WaterColliderTriggerTest : public engine::test::GameFixture {
protected:
    // Places the object directly, then runs two frames so that the zone has reacted before the
    // caller checks.
    void MoveTo(const char* path, engine::Vec3 position) {
        Object(path).GetTransform().SetPosition(position);
        Step(2);
    }
};

TEST_F(WaterColliderTriggerTest, LinkedObjectFollowsTheCharacterAndALeavingVehicleFailsTheLevel) {
    LoadScene(kZoneScene);
    Step(2);
    EXPECT_FALSE(Object("/Linked").ActiveSelf()) << "off when the zone starts";
    auto& ui = Get<UIMangerStory>("/Ui");
    EXPECT_EQ(ui.CurrentEnding(), UIMangerStory::Ending::None) << "a vehicle inside is no failure";

    // z = 3 is within the zone's 5 units. The PlayerCol tag sits on the parent of the object with
    // the collider, so the zone has to recognise the character from there.
    MoveTo("/Kid", {0, 0, 3});
    EXPECT_TRUE(Object("/Linked").ActiveSelf());
    MoveTo("/Kid", {20, 0, 0});
    EXPECT_FALSE(Object("/Linked").ActiveSelf());
    EXPECT_EQ(ui.CurrentEnding(), UIMangerStory::Ending::None) << "the character leaving fails nothing";

    // Front and Back are separate colliders tagged as the car, and this single move takes both out
    // of the zone.
    MoveTo("/Car", {-20, 0, 0});
    EXPECT_EQ(ui.CurrentEnding(), UIMangerStory::Ending::Failed);
    // The ending would read Failed even after two requests, so the log is what tells one request
    // from two.
    EXPECT_FALSE(log.Contains("a later ending is ignored")) << "both colliders left, one failure asked";
}

}  // namespace
}  // namespace game
