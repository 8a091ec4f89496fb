// The keyboard and mouse demo scripts, driven by injected input.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/fighters/ChangeState.h"
#include "game/fighters/DeathDemoScript.h"
#include "game/fighters/DropCube.h"
#include "game/fighters/HealthUI.h"
#include "game/fighters/TovekAIBehaviour.h"
#include "game/fighters/TovekAIDemoClickToDistract.h"
#include "game/fighters/TovekAIDemoFlagAttack.h"
#include "game/fighters/TovekAIDemoHealth.h"
#include "game/fighters/TovekAIDemoMoveCharacter.h"
#include "game/fighters/TovekAIDemoPlayHitSound.h"
#include "game/fighters/TovekAIDemoTurnInvisible.h"
#include "game/fighters/TovekAIDistraction.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

// Each test starts in a freshly built arena, adds one or more demo scripts by hand, runs a frame
// or two so they start, and then feeds them input through the shared input system. Checks read the
// state the scripts leave behind: fighter state, tags, materials, audio and animator flags.
class DemoScriptsTest : public test::FighterFixture {
protected:
    void SetUp() override { BuildArena(); }
    engine::InputSystem& Input() { return engine::InputSystem::Current(); }
    /// Presses `key`: one frame sees it go down, the next one up.
    void Press(engine::Key key) {
        Input().PressKey(key);
        // The second frame is the release, so the same key can count as a new press next time.
        // Space pressed twice and E pressed five times below rely on it.
        Step(2);
    }
    // Every call adds another source, so one object can carry two, as the ghost does with its
    // vanish and return sounds. With playOnAwake off, a source that plays was started by the
    // script under test. The test registers "beep" before calling this.
    engine::AudioSource& Audio(engine::SceneObject& on) {
        auto* audio = on.AddComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        audio->clip = engine::AssetRef<engine::AudioClip>("beep");
        return *audio;
    }
};

TEST_F(DemoScriptsTest, KeysDriveTheScripts) {
    RegisterClip("beep");
    test::FighterOptions options;
    // Starting in normal matters to the table below: R has to move the fighter to alert before E
    // can show a return to normal.
    options.configure = [](TovekAI& fighter) { fighter.useNormalStateOnAwake = true; };
    TovekAI& ai = SpawnFighter(options);
    auto* health = ai.Object().AddComponent<TovekAIDemo::Health>();
    ai.Object().AddComponent<ChangeState>();
    engine::SceneObject& cube = engine().CreateObject("Cube");
    // The cube starts switched off, so finding it active after Space proves that DropCube acted.
    cube.SetActive(false);
    engine().CreateObject("Dropper").AddComponent<DropCube>()->cube = &cube;
    auto& readout = *engine().CreateObject("Readout").AddComponent<HealthUI>();
    readout.healthText = readout.Object().AddComponent<engine::Text>();
    readout.tovekHealth = health;

    engine::SceneObject& ghost = AddTarget("Ghost", {5, 0, 5}, "Player");
    auto* body = ghost.AddComponent<engine::MeshRenderer>();
    // The test keeps this pointer to compare identity: going invisible must swap the shared
    // material for another object, and returning must put this very one back, not an equal copy.
    auto ownMat = std::make_shared<engine::Material>("Skin");
    body->SetSharedMaterial(ownMat);
    auto& invisible = *ghost.AddComponent<TovekAIDemo::TurnInvisible>();
    invisible.body = body;
    invisible.invisibleAudio = &Audio(ghost);
    invisible.returnAudio = &Audio(ghost);
    Step(2);
    EXPECT_EQ(readout.healthText->text, "Health: 50");

    struct Case {
        const char* name;
        engine::Key key;
        std::function<void()> check;
    };
    // The order is part of the test, since state carries over from one case to the next. E undoes
    // R, and the second Space undoes the first. One Space press is also seen by two scripts, the
    // cube dropper and the invisibility switch.
    const std::vector<Case> cases = {
        {"R sends the fighter to alert", engine::Key::R, [&] { EXPECT_EQ(ai.state, TovekAI::State::alert); }},
        {"E sends it back to normal", engine::Key::E, [&] { EXPECT_EQ(ai.state, TovekAI::State::normal); }},
        {"Space goes invisible", engine::Key::Space,
         [&] {
             EXPECT_TRUE(cube.ActiveSelf());
             EXPECT_TRUE(ghost.CompareTag("Untagged"));
             EXPECT_NE(body->SharedMaterial(), ownMat.get());
             EXPECT_TRUE(invisible.invisibleAudio->IsPlaying());
         }},
        {"Space again restores tag and material", engine::Key::Space,
         [&] {
             EXPECT_TRUE(ghost.CompareTag("Player"));
             EXPECT_EQ(body->SharedMaterial(), ownMat.get());
             EXPECT_TRUE(invisible.returnAudio->IsPlaying());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(c.key);
        c.check();
    }
    // The readout prints a fraction only when there is one: 50 shows as "50" and 37.5 as "37.5".
    // One frame is enough for it to pick up the new value.
    health->currentHealth = 37.5f;
    Step();
    EXPECT_EQ(readout.healthText->text, "Health: 37.5");
}

TEST_F(DemoScriptsTest, FiveHitsKillEveryFighterAndRRevivesThem) {
    std::vector<TovekAI*> fighters;
    auto& demo = *engine().CreateObject("Demo").AddComponent<DeathDemoScript>();
    for (int i = 0; i < 3; ++i) {
        test::FighterOptions options;
        options.name = "Fighter" + std::to_string(i);
        options.position = {2.0f * i, 0, 0};
        options.configure = [](TovekAI& ai) {
            ai.useNormalStateOnAwake = true;
            ai.deathAnim = "Death";
        };
        TovekAI& ai = SpawnFighter(options);
        ai.Object().AddComponent<TovekAIDemo::Health>();
        // The position in this list matters: the third fighter dies through its death animation,
        // while the first has no ragdoll call waiting.
        demo.tovekAI.push_back(&ai);
        fighters.push_back(&ai);
    }
    Step(2);
    // With 50 health, four hits must leave a fighter alive and the fifth must kill it, so equal
    // hits have to take at least 10 and less than 12.5 each.
    for (int press = 1; press <= 4; ++press) Press(engine::Key::E);
    for (TovekAI* ai : fighters) EXPECT_FALSE(ai->IsDead());
    Press(engine::Key::E);
    EXPECT_TRUE(fighters[0]->IsDead());
    EXPECT_TRUE(fighters[1]->IsDead());
    EXPECT_TRUE(fighters[2]->IsDead());  // death animation now, ragdoll half a second later
    // The press took only two frames, about 0.03 s, so the half-second ragdoll call is still
    // waiting here.
    EXPECT_TRUE(fighters[2]->IsInvoking(&TovekAI::DeathDollCall));
    EXPECT_FALSE(fighters[0]->IsInvoking(&TovekAI::DeathDollCall));

    // The revival comes while the third fighter's ragdoll call is still pending, so it covers a
    // fighter caught in the middle of dying as well as one without such a call.
    Press(engine::Key::R);
    for (TovekAI* ai : fighters) {
        EXPECT_EQ(ai->state, TovekAI::State::normal);
        EXPECT_FLOAT_EQ(ai->GetComponent<TovekAIDemo::Health>()->currentHealth, 50.0f);
    }
}

TEST_F(DemoScriptsTest, WalkingCharacterMovesFacesAndRuns) {
    engine::SceneObject& walker = AddTarget("Walker", {0, 0, 0});
    auto* animator = walker.AddComponent<engine::Animator>();
    auto& move = *walker.AddComponent<TovekAIDemo::MoveCharacter>();
    move.anim = animator;
    Step(2);
    EXPECT_NEAR(walker.GetTransform().Forward().x, -1.0f, 1e-4f);  // yaw -90
    EXPECT_FALSE(animator->GetBool("Running"));

    // KeyDown holds the key until KeyUp, unlike Press, which lets go after one frame.
    Input().KeyDown(engine::Key::D);  // Horizontal +1: along +z, facing yaw 0
    // At 5 m/s and 60 frames per second, 30 moving frames cover 2.5 m. The 0.1 m tolerance is just
    // wider than one frame's 0.083 m, so it does not matter whether the first of the 31 frames
    // already moves.
    Step(31);
    Input().KeyUp(engine::Key::D);
    // This frame lets the script see the release. The walker must keep facing +z afterwards and
    // not swing back to its starting yaw.
    Step();
    engine::Vec3 at = walker.GetTransform().Position();
    EXPECT_NEAR(at.z, 30 * 5.0f / 60.0f, 0.1f);
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(at.y, TovekAIDemo::MoveCharacter::kGroundHeight);
    EXPECT_NEAR(walker.GetTransform().Forward().z, 1.0f, 1e-4f);
    EXPECT_FALSE(animator->GetBool("Running"));
}

TEST_F(DemoScriptsTest, ClickDistractsAndMeleeHitSoundsOnlyDuringASwing) {
    RegisterClip("beep");
    test::FighterOptions listener;
    listener.configure = [](TovekAI& ai) { ai.useAlertStateOnAwake = true; };
    TovekAI& ai = SpawnFighter(listener);
    // Both the state the fighter starts in and the one it is sent to get a behaviour.
    for (auto slot : {&TovekAI::alertStateBehaviour, &TovekAI::distractedStateBehaviour})
        AddBehaviour<TovekAIBehaviour>(ai, slot);
    engine::SceneObject& noise =
        AddBox("Noise", {0, 0.5f, 3}, {0.2f, 0.2f, 0.2f}, test::kObstacleLayer, "Untagged", false);
    // The mask names the layer of the agents that should hear the noise, not the layer of the
    // noise object, which is an obstacle.
    noise.AddComponent<TovekAIDistraction>()->agentLayers = engine::LayerMask::Of({test::kFighterLayer});
    auto& click = *noise.AddComponent<TovekAIDemo::ClickToDistract>();
    click.distractionAudio = &Audio(noise);
    Step(2);
    // Without this check, a fighter that was never alert could make the later result meaningless.
    ASSERT_EQ(ai.state, TovekAI::State::alert);
    Input().PointerDown(0, {10, 10});
    Step();
    EXPECT_EQ(ai.state, TovekAI::State::distracted);
    EXPECT_TRUE(click.distractionAudio->IsPlaying());

    engine::SceneObject& fist = engine().CreateObject("Fist");
    auto& flag = *fist.AddComponent<TovekAIDemo::FlagAttack>();
    auto& sound = *fist.AddComponent<TovekAIDemo::PlayHitSound>();
    sound.flagAttack = &flag;
    sound.hitSound = &Audio(fist);
    // The colliders are handed straight to OnTriggerEnter, so no physics contact is needed and
    // where the characters stand does not matter.
    auto* player = AddTarget("Hero", {0, 0, 0}, "Player").GetComponent<engine::Collider>();
    auto* bystander = AddTarget("Bystander", {0, 0, 0}, "Enemy").GetComponent<engine::Collider>();
    // The silent cases come first, because a source that has begun to play would hide a wrong
    // silence afterwards. The player outside a swing and a bystander within one make no sound;
    // only the player within a swing does.
    sound.OnTriggerEnter(*player);
    EXPECT_FALSE(sound.hitSound->IsPlaying());
    flag.Attacking();
    sound.OnTriggerEnter(*bystander);
    EXPECT_FALSE(sound.hitSound->IsPlaying());
    sound.OnTriggerEnter(*player);
    EXPECT_TRUE(sound.hitSound->IsPlaying());
    flag.MeleeHitFinished();
    EXPECT_FALSE(flag.attacking);
}

}  // namespace
}  // namespace game
