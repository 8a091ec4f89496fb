// The enemy wiring tool on two enemies, one with the rig and one without: names, copies under the rig paths, the
// references it sets, and the warnings for the enemy whose paths are missing.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/cover/HitEffect.h"
#include "game/waves/BallLauncher.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/WaveEnemeySetterHelper.h"
#include "tests/common/GameFixture.h"

namespace game::test {
namespace {

// Runs the wiring tool's steps by hand on two enemies and inspects the resulting hierarchy and
// references. Kid has the full bone chain and the extra components; Bare has only its controller,
// so its lookups have to fail without stopping the work on Kid. The sounds, the canvas and the
// stone objects are loose templates in the scene, and the tool places copies of them under an
// enemy. The copy steps come before the steps that look those copies up.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Kid", "components": [ { "type": "EnemyControllerWaves" }, { "type": "HitEffect" },
                                     { "type": "BallLauncher" } ],
      "children": [ { "name": "rig", "children": [ { "name": "Hips", "children": [ { "name": "Spine", "children": [
        { "name": "Spine1", "children": [ { "name": "Spine2", "children": [
          { "name": "Neck", "children": [ { "name": "Head" } ] },
          { "name": "RightShoulder", "children": [ { "name": "RightArm", "children": [
            { "name": "RightForeArm", "children": [ { "name": "RightHand" } ] } ] } ] } ] } ] } ] } ] } ] } ] },
    { "name": "Bare", "components": [ { "type": "EnemyControllerWaves" } ] },
    { "name": "Splash Sound", "components": [ { "type": "AudioSource" } ] },
    { "name": "Death Sound", "components": [ { "type": "AudioSource" } ] },
    { "name": "HealthCanvas", "children": [ { "name": "Bg", "children": [
        { "name": "Health", "components": [ { "type": "Image" } ], "children": [ { "name": "HitTextPosition" } ] } ] } ] },
    { "name": "Stone In Hand" },
    { "name": "StoneSpawnPoint" },
    { "name": "Tool", "components": [ { "type": "WaveEnemeySetterHelper", "enemies": ["@/Kid", "@/Bare"],
        "soundToCopies": ["@/Splash Sound", "@/Death Sound"], "heathCanvasCopy": "@/HealthCanvas",
        "stoneSpwanPoint": "@/StoneSpawnPoint", "stoneInHand": "@/Stone In Hand" } ] } ] })";

class WaveEnemeySetterHelperTest : public engine::test::GameFixture {};

TEST_F(WaveEnemeySetterHelperTest, WiresTheEnemiesFromTheirRigPathsAndNamesWhatIsMissing) {
    LoadScene(kScene);
    Step();
    auto& tool = Get<WaveEnemeySetterHelper>("/Tool");
    engine::SceneObject& kid = Object("/Kid");
    engine::SceneObject& bare = Object("/Bare");
    // The order matters: the hit effect's text position and the controller's health image both
    // live inside the copied canvas, and the controller's sounds are the copied ones. Renaming
    // comes last, so the warnings checked below still carry the name Bare.
    tool.CopySoundToEnemies();
    tool.CopyHealthCanvasInHead();
    tool.SetHitEffectRefernce();
    tool.SetStoneSpawnPosition();
    tool.SetEnemeyControllerWavesRefernce();
    tool.SetNameOfObjects();

    // The number is the enemy's place in the tool's list, counted from 1, and Bare gets its name
    // although its wiring was incomplete.
    EXPECT_EQ(kid.Name(), "Enemy_1_WaveMode");
    EXPECT_EQ(bare.Name(), "Enemy_2_WaveMode");
    const std::string head = WaveEnemeySetterHelper::kHeadPath;
    const std::string hand = WaveEnemeySetterHelper::kRightHandPath;
    // Stops the test here if the canvas copy is missing, since the lines below dereference what
    // they find under this path.
    ASSERT_NE(kid.FindChild(head + "/HealthCanvas/Bg/Health"), nullptr);
    auto& controller = *kid.GetComponent<EnemyControllerWaves>();
    // Compares addresses inside Kid's own hierarchy, so a reference left pointing at the template
    // canvas would fail.
    EXPECT_EQ(controller.healthImage.Get(),
              kid.FindChild(head + "/HealthCanvas/Bg/Health")->GetComponent<engine::Image>());
    // The sounds are looked up directly under the enemy by their template names, so a copy must
    // keep its name without a suffix.
    EXPECT_EQ(controller.splashSound.Get(), kid.FindChild("Splash Sound")->GetComponent<engine::AudioSource>());
    EXPECT_EQ(controller.deathSound.Get(), kid.FindChild("Death Sound")->GetComponent<engine::AudioSource>());
    EXPECT_EQ(controller.stoneInHand.Get(), kid.FindChild(hand + "/Stone In Hand"));
    EXPECT_EQ(controller.hitEffect.Get(), kid.GetComponent<HitEffect>());
    EXPECT_EQ(kid.GetComponent<HitEffect>()->hitTextPosition.Get(),
              &kid.FindChild(head + "/HealthCanvas/Bg/Health/HitTextPosition")->GetTransform());
    // The launcher throws from the copy under the right hand, not from the loose StoneSpawnPoint
    // in the scene.
    EXPECT_EQ(kid.GetComponent<BallLauncher>()->spawnPoint.Get(),
              &kid.FindChild(hand + "/StoneSpawnPoint")->GetTransform());

    // Bare has no rig child, so the head and hand paths lead nowhere. The exact count of 2 also
    // catches a failure logged for Kid.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Head not found for enemy Bare. Check hierarchy structure."));
    EXPECT_EQ(log.Count("Failed"), 2);
    EXPECT_TRUE(log.Contains("Health Transform Not Found"));
    EXPECT_TRUE(log.Contains("Stone In hand Transform Not Found"));
}

}  // namespace
}  // namespace game::test
