// Choosing and restarting the character; the ragdoll and gun set-up helpers.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/cover/PlayerGunsHelper.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/RagdollHandler.h"
#include "tests/game/cover/player/PlayerFixture.h"

namespace game::test {
namespace {

// Runs the character manager, the ragdoll switch and the gun placement copier on scenes built from
// JSON, then reads back the state they leave on objects and components. Two tests add a pair of
// selectable characters to the shared player scene, and the other two load small scenes of their
// own. The choice of character comes from a stored preference or from a testing id in the
// manager's fields, so both are in place before the load. A restart shows up as two events, the
// object going off and coming back on, and each is timed with a tolerance counted in frames of
// 1/60 s.
constexpr float kFrame = 1.0f / 60.0f;

class PlayerManagerTest : public PlayerFixture {
protected:
    // The extra fields are pasted right after the closing bracket of the players array, so they
    // must be empty or begin with a comma. Load ends with one step, so the 0.5 s delay is already
    // running when this returns.
    void LoadWithManager(const std::string& managerFields = "") {
        PlayerSceneOptions o;
        o.objects = R"(,
          {"name": "Other"},
          {"name": "PlayerManager", "components": [{"type": "PlayerManager", "delayTime": 0.5, "players": [
            {"playerName": "Kid", "playerId": 1, "associatedObject": "@/Player"},
            {"playerName": "Other", "playerId": 2, "associatedObject": "@/Other"}])" +
                    managerFields + R"(}]})";
        Load(o);
    }
    PlayerManager& Manager() { return Get<PlayerManager>("/PlayerManager"); }
};

TEST_F(PlayerManagerTest, InitiateAfterTheDelayRestartsTheSelectedCharacter) {
    keys::Set(keys::SelectedPlayerId, 1);
    LoadWithManager();
    // A hit counts in the run state, so 40 damage leaves 60 health; the 100 read later can then
    // only come from the restart.
    Animation().ChangeState(animationStates::Run);
    Stats().RecieveDamage(40.0f);
    EXPECT_EQ(Manager().CurrentPlayerScript(), nullptr) << "not before the delay";

    // The restart: off at once (controller disabled, object inactive), back 0.05 s later with a fresh enable.
    const double offAfter = SecondsUntil([&] { return !Object("/Player").ActiveSelf(); });
    // Measuring starts after the step inside Load, so part of the half second may be gone already;
    // two frames, about 0.033 s, cover that and the rounding to whole frames.
    EXPECT_NEAR(offAfter, 0.5, 2 * kFrame);
    EXPECT_FALSE(Controller().Enabled());
    EXPECT_FALSE(Object("/Other").ActiveSelf());
    EXPECT_EQ(Manager().CurrentPlayer(), &Object("/Player"));
    EXPECT_EQ(Manager().CurrentPlayerScript(), &Controller());

    const double onAfter = SecondsUntil([&] { return Object("/Player").ActiveSelf(); });
    // Counted from the frame in which the object was seen off. At 60 frames a second 0.05 s is
    // three frames, and the tolerance allows one frame either way.
    EXPECT_NEAR(onAfter, PlayerManager::RestartDelay, 1.5 * kFrame);
    EXPECT_TRUE(Controller().Enabled());
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 100.0f);
    EXPECT_EQ(State(), animationStates::Run);

    // The same character again: still restarted afresh.
    Animation().ChangeState(animationStates::Shoot);
    Stats().RecieveDamage(40.0f);
    // Called directly, the switch skips the manager's delay: the object is off as soon as the call
    // returns, and 0.1 s is twice the restart delay.
    Manager().EnablePlayer(1);
    EXPECT_FALSE(Object("/Player").ActiveSelf());
    AdvanceScaled(0.1);
    EXPECT_TRUE(Object("/Player").ActiveSelf());
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 100.0f);
}

TEST_F(PlayerManagerTest, TestingIdAndUnknownIds) {
    LoadWithManager(R"(, "isTesting": true, "testingId": 2)");
    // Start delay plus restart take 0.5 + 0.05 = 0.55 s, so 0.6 s is just past both.
    AdvanceScaled(0.6);
    EXPECT_TRUE(Object("/Other").ActiveSelf());
    EXPECT_FALSE(Object("/Player").ActiveSelf());
    EXPECT_EQ(Manager().CurrentPlayerScript(), nullptr) << "that character has no controller";

    // An unknown id still switches off the character that was on, which leaves neither of the two
    // active.
    Manager().EnablePlayer(7);
    EXPECT_TRUE(log.Contains("No Player Found With Id: 7"));
    EXPECT_FALSE(Object("/Other").ActiveSelf());
    EXPECT_FALSE(Object("/Player").ActiveSelf());
    // The result is a zero-based position in the players list, so id 2 gives 1; an id that is not
    // listed gives no value instead of a number.
    EXPECT_EQ(Manager().FindPlayerIndex(2), 1);
    EXPECT_EQ(Manager().FindPlayerIndex(7), std::nullopt);
}

TEST_F(PlayerManagerTest, RagdollCollectsItsPartsAndSwitchesThem) {
    LoadScene(R"({"objects": [{"name": "Hips", "components": [{"type": "RagdollHandler"}], "children": [
        {"name": "Leg", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
        {"name": "Arm", "active": false, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]}]})");
    Step();
    auto& ragdoll = Get<RagdollHandler>("/Hips");
    ASSERT_EQ(ragdoll.rigidBodies.size(), 2u) << "inactive parts too";
    ASSERT_EQ(ragdoll.colliders.size(), 2u);
    // The checks alternate between leg and arm, body and collider, so the active and the inactive
    // part are both seen to follow each switch.
    ragdoll.DisableRagdoll();
    EXPECT_TRUE(Get<engine::Rigidbody>("/Hips/Leg").isKinematic);
    EXPECT_FALSE(Get<engine::BoxCollider>("/Hips/Arm").Enabled());
    ragdoll.EnableRagdoll();
    EXPECT_FALSE(Get<engine::Rigidbody>("/Hips/Arm").isKinematic);
    EXPECT_TRUE(Get<engine::BoxCollider>("/Hips/Leg").Enabled());
}

TEST_F(PlayerManagerTest, GunsHelperCopiesPlacementsByIdAndLogsMissingIds) {
    // The two guns with id 1 start with different placements, so a copy is visible. Id 4 exists on
    // the kid alone and takes the missing-id path.
    LoadScene(R"({"objects": [
      {"name": "Target", "components": [{"type": "WeaponManager", "weapons": [
         {"weaponId": 1, "weaponObject": "@/Target/G1"}]}],
       "children": [{"name": "G1", "transform": {"position": [1, 2, 3], "rotation": [0, 45, 0], "scale": [2, 2, 2]}}]},
      {"name": "Kid", "components": [{"type": "WeaponManager", "weapons": [
         {"weaponId": 1, "weaponObject": "@/Kid/G1"}, {"weaponId": 4, "weaponObject": "@/Kid/G4"}]}],
       "children": [{"name": "G1"}, {"name": "G4"}]},
      {"name": "Helper", "components": [{"type": "PlayerGunsHelper", "targetWeaponManager": "@/Target",
         "toSetWeaponManagers": ["@/Kid"]}]}]})");
    Get<PlayerGunsHelper>("/Helper").SetAllGunsToTargetGun();
    const engine::Transform& copied = Object("/Kid/G1").GetTransform();
    EXPECT_EQ(copied.LocalPosition(), engine::Vec3(1, 2, 3));
    EXPECT_NEAR(copied.LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(copied.LocalScale(), engine::Vec3(2, 2, 2));
    EXPECT_TRUE(log.Contains("The Player Kid  weapon id 4 not set"));
    // A missing id is skipped: the gun keeps its own placement, and the guns that do match are
    // still copied.
    EXPECT_EQ(Object("/Kid/G4").GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));
}

}  // namespace
}  // namespace game::test
