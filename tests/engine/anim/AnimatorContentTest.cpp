// Controller files with mistakes: each is a content error naming the file and the JSON path, the faulty part is
// dropped, and the rest of the controller still plays.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetRegistry.h"
#include "tests/engine/anim/AnimTestFixture.h"

namespace engine::test {
namespace {

using AnimatorContentTest = AnimTest;

/// A one-layer controller: Idle and Run, and `transition` (a JSON object) as its only transition.
std::string WithTransition(std::string_view transition, std::string_view extraState = "") {
    // The layer has no name and no default state, so errors call it "Base Layer" and Idle, the
    // first state, is where it starts. Idle and Run take indices 0 and 1, so a state passed in
    // `extraState` gets index 2; that text must begin with a comma.
    return std::string(R"({ "parameters": [ { "name": "Run", "type": "Bool" } ],
        "layers": [ { "states": [ { "name": "Idle", "loop": true }, { "name": "Run" })") +
           std::string(extraState) + R"( ], "transitions": [ )" + std::string(transition) + " ] } ] }";
}

// Every case has one mistake in an otherwise good controller and goes through the same steps:
// write the file, load it, look for the error, then play what is left.
TEST_F(AnimatorContentTest, MistakesAreContentErrorsWithFileAndPath) {
    struct Case {
        const char* file;
        std::string text;
        const char* error;  // after "content/assets/controllers/<file>.json: "
    };
    // The paths count from zero in the text built above: the extra state "Jump" is the third one,
    // so its bad clip is reported at /layers/0/states/2/clip. The last case stops after the path,
    // so the wording of its message is left open.
    const Case cases[] = {
        {"unknown_state",
         WithTransition(R"({ "from": "Idle", "to": "Rnu", "conditions": [ { "parameter": "Run" } ] })"),
         "/layers/0/transitions/0/to: unknown state \"Rnu\" in layer \"Base Layer\""},
        {"unknown_source",
         WithTransition(R"({ "from": "Idel", "to": "Run", "conditions": [ { "parameter": "Run" } ] })"),
         "/layers/0/transitions/0/from: unknown state \"Idel\" in layer \"Base Layer\""},
        {"unknown_parameter",
         WithTransition(R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Jump" } ] })"),
         "/layers/0/transitions/0/conditions/0/parameter: unknown parameter \"Jump\""},
        {"wrong_mode",
         WithTransition(
             R"({ "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Run", "mode": "Greater" } ] })"),
         "/layers/0/transitions/0/conditions/0/mode: mode Greater does not fit bool parameter \"Run\""},
        {"no_condition", WithTransition(R"({ "from": "Idle", "to": "Run" })"),
         "/layers/0/transitions/0: a transition needs a condition or an exit time"},
        {"unknown_clip",
         WithTransition(R"({ "from": "Idle", "to": "Run", "hasExitTime": true })",
                        R"(, { "name": "Jump", "clip": "Nope" })"),
         "/layers/0/states/2/clip: unknown clip \"Nope\""},
        {"unknown_member", WithTransition(R"({ "from": "Idle", "to": "Run", "hasExitTime": true, "exit": 1 })"),
         "/layers/0/transitions/0/exit: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(std::string("assets/controllers/") + c.file + ".json", c.text);
        // Cleared before the load, so the error found below can only come from this case's file
        // and not from an earlier one.
        log.Clear();
        const AnimatorController* controller = engine().Assets().Get<AnimatorController>(c.file);
        // A mistake inside a controller costs only the faulty part, so the load still gives an
        // object. A null here ends the whole test, since the lookups after the loop need these
        // controllers too.
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, std::string("content/assets/controllers/") + c.file + ".json: " + c.error));

        // The rest plays: Idle is the default and nothing crashes while the frames run.
        Animator& a = Spawn(c.file, c.file);
        // "Run" is never set, so no condition can lead out of Idle. The cases with an exit time
        // could leave it without one, so only a few frames are run.
        Step(3);
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    }
    // The dropped transitions are gone; the good one of "unknown_clip" stays.
    EXPECT_TRUE(engine().Assets().Get<AnimatorController>("unknown_state")->Layers()[0].transitions.empty());
    // The mistake there was in the clip of the state "Jump", which the transition from Idle to Run
    // does not use.
    EXPECT_EQ(engine().Assets().Get<AnimatorController>("unknown_clip")->Layers()[0].transitions.size(), 1u);
}

// Covers the three places a state's clip can come from: a file in the clips folder, the
// controller's own "clips" list, and the state itself when it names no clip.
TEST_F(AnimatorContentTest, StatesFollowTheirClips) {
    dir.Write("assets/animclips/Swing.json", R"({ "length": 0.8, "loop": true })");
    // "Swing" is not in the "clips" list, so A and D can only get it from the file written above.
    // The default is B, not the first state, so the index checked below cannot be right by
    // accident.
    dir.Write("assets/controllers/clips.json", R"({
        "clips": [ { "name": "Inline", "length": 2 } ],
        "layers": [ { "defaultState": "B", "states": [
            { "name": "A", "clip": "Swing" }, { "name": "B", "clip": "Inline" }, { "name": "C", "length": 0.3 },
            { "name": "D", "clip": "Swing", "length": 5 } ] } ] })");
    const AnimatorController* c = engine().Assets().Get<AnimatorController>("clips");
    ASSERT_NE(c, nullptr);
    const auto& states = c->Layers()[0].states;
    EXPECT_EQ(states[0].motion->name, "Swing");
    EXPECT_FLOAT_EQ(states[0].motion->length, 0.8f);
    EXPECT_FLOAT_EQ(states[1].motion->length, 2.0f);
    // C names no clip, so it gets one made from its own name and length, which means a state's
    // motion can be read without a special case.
    EXPECT_EQ(states[2].motion->name, "C");
    EXPECT_FLOAT_EQ(states[2].motion->length, 0.3f);
    EXPECT_EQ(states[3].motion, states[0].motion);  // the clip's length wins, with an error
    EXPECT_TRUE(log.Contains("/layers/0/states/3/length: state \"D\" gives a length or loop that differs"));
    // "B" is the second state in the file, so the name resolves to index 1.
    EXPECT_EQ(c->Layers()[0].defaultStateIndex, 1);
    // Four states but three clips, Swing, Inline and C, because A and D share one.
    EXPECT_EQ(c->AnimationClips().size(), 3u);
}

// Text that is not JSON gives null, unlike the mistakes above, which still leave a controller to
// play. With no file to name, the error calls its source "inline controller".
TEST_F(AnimatorContentTest, ParseBuildsAControllerFromText) {
    auto controller = AnimatorController::Parse(R"({ "layers": [ { "states": [ { "name": "Idle" } ] } ] })");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Layers()[0].name, "Base Layer");
    EXPECT_EQ(AnimatorController::Parse("{ not json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inline controller:1:"));
}

}  // namespace
}  // namespace engine::test
