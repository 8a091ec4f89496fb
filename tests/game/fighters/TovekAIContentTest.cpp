// The fighter in content: a scene wires its slots, vision and waypoints by reference; values that would break a
// fighter are refused; the clip asset reads its lists by name.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/ReadContext.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAIAudioScriptable.h"
#include "tests/common/ContentRuleCases.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Feeds JSON text to the content layer and checks what it becomes: a live fighter in a scene, a
// rule error, or a clip asset. References in the text are compared with the objects and components
// the same scene created, so a match means the path resolved to that very instance. Loading a
// scene also wakes the fighter, which is why some expectations differ from the values written in
// the text. The asset case needs no scene: it parses directly with a read context, whose error
// list is examined beside the result.
class TovekAIContentTest : public test::FighterFixture {};

TEST_F(TovekAIContentTest, ASceneWiresTheSlotsVisionAndWaypoints) {
    LoadScene(R"({"objects": [
      {"name": "Point", "transform": {"position": [4, 0, 4]}},
      {"name": "Noise", "tag": "Untagged"},
      {"name": "Fighter", "components": [
        {"type": "NavMeshAgent"}, {"type": "AudioSource"},
        {"type": "TovekAI", "useNormalStateOnAwake": true, "coverShooterMode": true,
         "attackStateBehaviour": "@/Fighter:AudioSource",
         "vision": {"hostileTags": ["Player"], "hostileAndAlertLayers": [10], "pulseRate": 3,
                    "visionDuringAttackState": {"coneAngle": 180, "sightRange": 25, "alwaysApply": false},
                    "alertTags": [{"alertTag": "Noise", "behaviourScript": "@/Fighter:NavMeshAgent"}]},
         "waypoints": {"waypoints": ["@/Point"], "waypointsRotation": [[0.2, -0.8]], "loop": true},
         "deathEvent": [{"target": "@/Noise", "operation": "SetActive", "argument": false}]}]}]})");
    TovekAI& ai = Get<TovekAI>("/Fighter");
    EXPECT_TRUE(ai.useNormalStateOnAwake);
    EXPECT_FALSE(ai.useAlertStateOnAwake);
    // Slots are compared by address, so an AudioSource on another object would not satisfy this.
    EXPECT_EQ(ai.attackStateBehaviour.Get(), Object("/Fighter").GetComponent<engine::AudioSource>());
    EXPECT_EQ(ai.vision.visionDuringAttackState.sightRange, 25.0f);
    EXPECT_FALSE(ai.vision.visionDuringAttackState.alwaysApply);
    EXPECT_EQ(ai.vision.visionDuringNormalState.coneAngle, 90.0f) << "left out: the default";
    EXPECT_EQ(ai.vision.alertTags[0].behaviourScript.Get(), Object("/Fighter").GetComponent<engine::NavMeshAgent>());
    EXPECT_EQ(ai.waypoints.waypoints[0].Get(), &Object("/Point").GetTransform());
    EXPECT_FALSE(ai.waypoints.randomize) << "loop wins";
    // The second number, -0.8, is cut to -0.5, while 0.2 is in range and stays as written.
    EXPECT_EQ(ai.waypoints.waypointsRotation[0], engine::Vec2(0.2f, -0.5f)) << "clamped";
    // The scene text never disables the AudioSource; it is off because it fills
    // attackStateBehaviour.
    EXPECT_FALSE(Object("/Fighter").GetComponent<engine::AudioSource>()->Enabled())
        << "every slot and alert-tag behaviour is held off at wake";
    // Invoked by hand, so the fighter need not die: this shows that the operation name and its
    // false argument were bound to the Noise object.
    ai.deathEvent.Invoke();
    EXPECT_FALSE(Object("/Noise").ActiveSelf());
}

TEST_F(TovekAIContentTest, ValuesThatWouldBreakAFighterAreRefused) {
    // A nested value is reported by its path from the component, joined with slashes, so the
    // message leads to the exact field. Cone angles have both a floor and a ceiling: 400 is
    // refused for exceeding 360.
    const engine::test::ContentRuleCase cases[] = {
        {R"({"type": "TovekAI", "maxHitCount": 3, "hitCooldown": 5})", ""},
        {R"({"type": "TovekAI", "maxHitCount": -1})", "maxHitCount: must be at least 0, got -1"},
        {R"({"type": "TovekAI", "timeBeforeDestroy": -2})", "timeBeforeDestroy: must be at least 0, got -2"},
        {R"({"type": "TovekAI", "vision": {"pulseRate": -1}})", "vision/pulseRate: must be at least 0, got -1"},
        {R"({"type": "TovekAI", "vision": {"visionDuringNormalState": {"coneAngle": 400}}})",
         "vision/visionDuringNormalState/coneAngle: must be between 0 and 360, got 400"},
        {R"({"type": "TovekAI", "waypoints": {"turnSpeed": -1}})", "waypoints/turnSpeed: must be at least 0, got -1"},
    };
    engine::test::ExpectContentRuleErrors(engine(), cases);
}

TEST_F(TovekAIContentTest, TheClipAssetReadsItsListsByName) {
    RegisterClip("grunt");
    engine::ReadContext context(engine(), "content/assets/aiaudios.json");
    auto asset = TovekAISpace::AudioScriptable::FromJson(
        nlohmann::json::parse(R"({"attacks": ["clip:grunt"], "death": ["clip:grunt", ""], "moan": []})"), context);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->GetAudios(TovekAI::AudioType::Attacks).size(), 1u);
    // The text writes "clip:grunt", but the clip's own name comes back without the prefix.
    EXPECT_EQ(asset->GetAudio(TovekAI::AudioType::Death, 0).Name(), "grunt");
    EXPECT_FALSE(asset->GetAudio(TovekAI::AudioType::Death, 1).IsSet());
    // ElementsAre with one matcher demands exactly one error, so the lists for attacks and death
    // raise none. An unknown list name is reported, yet the asset is still returned with its other
    // lists filled.
    EXPECT_THAT(context.Errors(), ElementsAre(::testing::HasSubstr("moan")));
}

}  // namespace
}  // namespace game
