// The animator's state machine as the frame loop drives it: transitions, triggers, events, cross-fades, overrides,
// layers, parameters, root motion and IK hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestFixture.h"

namespace engine::test {
namespace {

using AnimatorTest = AnimTest;

TEST_F(AnimatorTest, TransitionStartsAtExitTimeAndCompletesAfterItsDuration) {
    // Idle (1 s loop) -> destination once the condition holds, at Idle's half-way point, over 0.2 s.
    struct Case {
        const char* name;
        std::function<void(Animator&)> stimulus;
        const char* destination;
    };
    const Case cases[] = {
        {"bool", [](Animator& a) { a.SetBool("Run", true); }, "Run"},
        {"trigger", [](Animator& a) { a.SetTrigger("Go"); }, "Walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& a = Spawn(c.name, "fighter");
        const double start = engine().GetClock().time;
        Step(6);
        c.stimulus(a);
        double fadeStart = -1.0, fadeEnd = -1.0;
        for (int frame = 0; frame < 120 && fadeEnd < 0.0; ++frame) {
            Step();
            const double t = engine().GetClock().time - start;
            if (fadeStart < 0.0 && a.IsInTransition(0)) {
                fadeStart = t;
                EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
                EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName(c.destination));
                EXPECT_FLOAT_EQ(a.GetAnimatorTransitionInfo(0).duration, 0.2f);
            }
            if (a.GetCurrentAnimatorStateInfo(0).IsName(c.destination)) fadeEnd = t;
        }
        EXPECT_GE(fadeStart, 0.5 - 1e-4);
        EXPECT_LE(fadeStart, 0.5 + 2 * kFrame);
        EXPECT_GE(fadeEnd - fadeStart, 0.2 - 1e-4);
        EXPECT_LE(fadeEnd - fadeStart, 0.2 + 2 * kFrame);
        EXPECT_FALSE(a.IsInTransition(0));
        EXPECT_FALSE(a.GetNextAnimatorStateInfo(0).IsValid());
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
    Animator& a = Spawn("Fighter", "fighter");
    a.SetTrigger("Hit");
    int hitEntries = 0;
    bool wasHit = false;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s: Hit (0.4 s) and its 0.1 s fade back to Idle fit well
        Step();
        const bool isHit = a.GetCurrentAnimatorStateInfo(0).IsName("Hit");
        if (isHit && !wasHit) ++hitEntries;
        wasHit = isHit;
        if (frame == 0) {
            EXPECT_TRUE(isHit);
            EXPECT_FALSE(a.IsTriggerSet("Hit"));
        }
    }
    EXPECT_EQ(hitEntries, 1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // A trigger reset before the animator runs is never seen.
    a.SetTrigger("Hit");
    a.ResetTrigger("Hit");
    Step(5);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, AnimationEventFiresOncePerLoopWhateverTheFrameLength) {
    // Throw loops every second with Count(1) at 0.5 s: 3 passes in 3.2 s, also when frames skip over the event.
    struct Case {
        const char* name;
        float frame;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {"60 fps", 1.0f / 60.0f, 192, 3},
        {"frames longer than the gap", 0.45f, 7, 3},  // 3.15 s
        {"one frame over two loops", 2.2f, 1, 2},
        {"frozen", 0.0f, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& a = Spawn(c.name, "fighter");  // stepped by hand only
        a.Play("Throw", 0, 0.0f);
        a.Update(0.0f);  // applies the request
        for (int i = 0; i < c.frames; ++i) a.Update(c.frame);
        EXPECT_EQ(Probe(c.name).total, c.expected);
    }
    // The event without a receiver is reported once per animator, not on every loop.
    EXPECT_EQ(log.Count("Animation event \"NoSuch\" of clip \"Throw\" on /60 fps has no receiver"), 1);
}

TEST_F(AnimatorTest, EventsFireFromTheFrameLoop) {
    Animator& a = Spawn("Fighter", "fighter");
    a.Play("Throw");
    Advance(2.6);
    EXPECT_EQ(Probe("Fighter").total, 3);  // 0.5, 1.5, 2.5
}

TEST_F(AnimatorTest, CrossFadesAndOverrideClipsChangeTheStateInfo) {
    Animator& a = Spawn("Fighter", "fighter");
    Step();
    a.SetBool("Run", true);
    a.CrossFadeInFixedTime("Run", 0.3f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // requests apply at the next update
    EXPECT_FALSE(a.IsInTransition(0));
    Step();
    ASSERT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetAnimatorTransitionInfo(0).requested);
    EXPECT_FLOAT_EQ(a.GetAnimatorTransitionInfo(0).duration, 0.3f);
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Base Layer.Run"));
    ASSERT_EQ(a.GetNextAnimatorClipInfo(0).size(), 1u);
    EXPECT_NEAR(a.GetNextAnimatorClipInfo(0)[0].weight, kFrame / 0.3, 1e-3);
    Advance(0.3);
    AnimatorStateInfo run = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(run.IsName("Run"));
    EXPECT_FLOAT_EQ(run.length, 0.5f);
    EXPECT_TRUE(run.loop);

    // The face layer plays "Smile" (1 s, once); the override plays SmileLeft (3 s, looping) in its place, and the
    // animator keeps its states because the state machine is the same.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(2).length, 1.0f);
    auto side = std::make_shared<AnimatorOverrideController>(a.GetRuntimeAnimatorController());
    side->SetOverride("Smile", engine().Assets().Get<AnimationClip>("SmileLeft"));
    a.SetRuntimeAnimatorController(side);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    const AnimatorStateInfo face = a.GetCurrentAnimatorStateInfo(2);
    EXPECT_TRUE(face.IsName("Smile"));
    EXPECT_FLOAT_EQ(face.length, 3.0f);
    EXPECT_TRUE(face.loop);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfo(2)[0].clip->name, "SmileLeft");
    EXPECT_NE(side->FindClip("Smile"), nullptr);
    EXPECT_EQ(side->FindClip("Smile")->name, "SmileLeft");

    // Overrides are live: removing one restores the original clip.
    side->SetOverride("Smile", nullptr);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(2).length, 1.0f);

    // A new base is another state machine: the animator starts again on it at its next update.
    side->SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController>(
        engine().Assets().Get<AnimatorController>("mover"), [](auto*) {}));
    EXPECT_EQ(a.LayerCount(), 0);
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsValid());
    Step();
    EXPECT_EQ(a.LayerCount(), 2);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(AnimatorTest, OverrideClipEventsReplaceTheOriginals) {
    Animator& a = Spawn("Fighter", "fighter");
    auto side = std::make_shared<AnimatorOverrideController>(a.GetRuntimeAnimatorController());
    side->SetOverride("Throw", engine().Assets().Get<AnimationClip>("SmileLeft"));  // Count(10) at 1 s of 3
    a.SetRuntimeAnimatorController(side);
    a.Play("Throw");
    Advance(4.2);  // passes 1 s and 4 s
    EXPECT_EQ(Probe("Fighter").total, 20);
}

// The animator keeps the clips it resolved between updates: a replacement set or cleared while the state plays must
// still take over at the next update.
TEST_F(AnimatorTest, AReplacementChangedWhileTheStatePlaysTakesOverAtTheNextUpdate) {
    Animator& a = Spawn("Fighter", "fighter");
    auto side = std::make_shared<AnimatorOverrideController>(a.GetRuntimeAnimatorController());
    a.SetRuntimeAnimatorController(side);
    a.Play("Throw");
    Advance(0.6);  // Throw (1 s loop): Count(1) at 0.5 s
    EXPECT_EQ(Probe("Fighter").total, 1);

    side->SetOverride("Throw", engine().Assets().Get<AnimationClip>("SmileLeft"));  // 3 s loop: Count(10) at 1 s
    Advance(2.5);  // normalised 0.6 to 1.43: passes SmileLeft's 1.33 only
    EXPECT_EQ(Probe("Fighter").total, 11);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 3.0f);

    side->ClearOverrides();
    Advance(1.0);  // normalised 1.43 to 2.43: Throw's 1.5 again
    EXPECT_EQ(Probe("Fighter").total, 12);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.0f);
}

// Events of one frame are dispatched after the layers step; a handler that takes the controller away (freeing it
// and its clips) must not cut off or corrupt the events still to come in that frame.
TEST_F(AnimatorTest, EventsOfAFrameStillFireAfterAHandlerDropsTheController) {
    Animator& a = Spawn("Fighter", "");
    std::shared_ptr<const RuntimeAnimatorController> controller = AnimatorController::Parse(R"({
      "clips": [ { "name": "Swap", "length": 1,
                   "events": [ { "time": 0.1, "operation": "DropController" },
                               { "time": 0.1, "operation": "Record", "argument": "after" } ] } ],
      "layers": [ { "states": [ { "name": "Swap", "clip": "Swap" } ] } ]
    })");
    ASSERT_NE(controller, nullptr);
    a.SetRuntimeAnimatorController(std::move(controller));
    Advance(0.2);
    EXPECT_EQ(a.GetRuntimeAnimatorController(), nullptr);
    EXPECT_EQ(Probe("Fighter").records, (std::vector<std::string>{"after"}));
}

TEST_F(AnimatorTest, AnOverrideOfAnOverridePlaysWhatTheChainWouldWithoutGrowingIt) {
    Animator& a = Spawn("Fighter", "fighter");
    const AnimationClip* smileLeft = engine().Assets().Get<AnimationClip>("SmileLeft");
    const AnimationClip* wave = engine().Assets().Get<AnimationClip>("Wave");
    const auto* fighter = engine().Assets().Get<AnimatorController>("fighter");
    const AnimationClip* throwClip = fighter->FindClip("Throw");

    // The inner one's replacements show through, the outer one's own win, and later changes to the inner one
    // do not reach the outer one.
    auto inner = std::make_shared<AnimatorOverrideController>(a.GetRuntimeAnimatorController());
    inner->SetOverride("Smile", smileLeft);
    inner->SetOverride("Throw", wave);
    auto outer = std::make_shared<AnimatorOverrideController>(inner);
    outer->SetOverride("Throw", smileLeft);
    inner->SetOverride("Smile", nullptr);
    EXPECT_EQ(outer->GetRuntimeAnimatorController().get(), fighter);
    EXPECT_EQ(outer->FindClip("Smile"), smileLeft);
    EXPECT_EQ(outer->FindClip("Throw"), smileLeft);
    outer->SetOverride("Throw", nullptr);
    EXPECT_EQ(outer->FindClip("Throw"), wave);
    outer->SetRuntimeAnimatorController(a.GetRuntimeAnimatorController());
    EXPECT_EQ(outer->FindClip("Throw"), throwClip) << "a plain base drops the copied replacements";

    // A new override over the one the animator plays, a thousand times (as at every restart of a long run): the
    // base stays the asset, the earlier overrides are freed, the name does not grow, and the animator keeps its
    // state and plays the last replacement.
    a.Play("Throw");
    Step();
    const std::weak_ptr<AnimatorOverrideController> first = inner;
    inner.reset();
    outer.reset();
    std::shared_ptr<AnimatorOverrideController> current;
    for (int restart = 0; restart < 1000; ++restart) {
        current = std::make_shared<AnimatorOverrideController>(a.GetRuntimeAnimatorController());
        current->SetOverride("Throw", restart % 2 == 0 ? wave : smileLeft);
        a.SetRuntimeAnimatorController(current);
    }
    EXPECT_EQ(current->GetRuntimeAnimatorController().get(), fighter);
    EXPECT_EQ(current->InheritedOverridesCount(), 1);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(current->name, "fighter (override)");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Throw"));
    EXPECT_EQ(a.GetCurrentAnimatorClipInfo(0)[0].clip, smileLeft);
}

TEST_F(AnimatorTest, AnOverrideCannotBeItsOwnBase) {
    Animator& a = Spawn("Fighter", "fighter");
    auto side = std::make_shared<AnimatorOverrideController>(a.GetRuntimeAnimatorController());
    side->SetRuntimeAnimatorController(side);
    EXPECT_EQ(side->GetRuntimeAnimatorController(), a.GetRuntimeAnimatorController());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot override itself"));
}

TEST_F(AnimatorTest, LayersByNameAndWeights) {
    Animator& a = Spawn("Fighter", "fighter");
    EXPECT_EQ(a.LayerCount(), 3);
    EXPECT_EQ(a.GetLayerIndex("Arms"), 1);
    EXPECT_EQ(a.GetLayerIndex("Face"), 2);
    EXPECT_EQ(a.GetLayerIndex("arms"), -1);
    EXPECT_EQ(a.GetLayerName(2), "Face");
    EXPECT_FLOAT_EQ(a.GetLayerWeight(a.GetLayerIndex("Face")), 0.5f);

    a.SetLayerWeight(a.GetLayerIndex("Arms"), 1.5f);
    a.SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1.0f);  // clamped
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f);  // the base layer always weighs 1
    EXPECT_FLOAT_EQ(a.GetLayerWeight(7), 0.0f);
    EXPECT_TRUE(log.Contains("no layer 7 (3 layers)"));

    // Disabling resets weights, parameters and states, unless told to keep them.
    a.SetBool("Run", true);
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    EXPECT_FALSE(a.GetBool("Run"));
    a.keepAnimatorStateOnDisable = true;
    a.SetLayerWeight(1, 0.7f);
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.7f);
}

TEST_F(AnimatorTest, ParametersWithAndWithoutAController) {
    Animator& a = Spawn("Fighter", "fighter");
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.0f);  // the default
    a.SetFloat(Animator::StringToHash("Speed"), 2.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.0f);
    a.SetInteger("Speed", 3);
    a.SetInteger("Speed", 4);
    a.SetBool("Jump", true);
    a.SetBool("Jump", true);
    EXPECT_FALSE(a.GetBool("Jump"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.0f);
    EXPECT_EQ(log.Count("parameter \"Speed\" is a float parameter, not a int"), 1);
    EXPECT_EQ(log.Count("no parameter \"Jump\" in controller \"fighter\""), 1);

    // The speed parameter scales its state: Run (0.5 s) at speed 2 makes a loop in 0.25 s.
    a.Play("Run");
    a.SetBool("Run", true);
    Step();
    const float before = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
    Advance(0.25);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime - before, 1.0f, 1e-3);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).speedMultiplier, 2.0f);

    // Without a controller the animator records what it is given, silently.
    log.Clear();
    Animator& bare = Spawn("Bare", "");
    bare.SetBool("Aim", true);
    bare.SetInteger("Expression", 3);
    bare.SetTrigger("Die");
    EXPECT_TRUE(bare.GetBool("Aim"));
    EXPECT_EQ(bare.GetInteger("Expression"), 3);
    EXPECT_TRUE(bare.IsTriggerSet("Die"));
    EXPECT_FALSE(bare.HasState(0, "Idle"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, PlayAndHasState) {
    Animator& a = Spawn("Fighter", "fighter");
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("calm"));  // the default state, before any update
    EXPECT_TRUE(a.HasState(0, "Throw"));
    EXPECT_TRUE(a.HasState(0, Animator::StringToHash("Base Layer.Throw")));
    EXPECT_FALSE(a.HasState(0, ""));
    EXPECT_FALSE(a.HasState(1, "Throw"));

    a.Play("Walk", -1, 0.25f);
    a.Play("Throw", -1, 0.5f);  // the last request of a frame wins
    Step();
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Throw"));
    EXPECT_NEAR(info.normalizedTime, 0.5f + kFrame, 1e-4);
    a.Play("Throw");  // already playing: keeps its time
    Step();
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 2 * kFrame, 1e-4);
    ASSERT_GE(a.RecentRequests().size(), 3u);
    EXPECT_EQ(a.RecentRequests().back().state, "Throw");

    a.Play("Nowhere");
    Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Throw"));
    EXPECT_TRUE(log.Contains("Play: no state \"Nowhere\" in any layer"));
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAndCallsTheHooks) {
    Animator& moving = Spawn("Moving", "mover", R"(, "applyRootMotion": true)");
    Animator& still = Spawn("Still", "mover");
    Advance(1.0);
    const int frames = static_cast<int>(engine().GetClock().frameCount);
    EXPECT_NEAR(moving.GetTransform().Position().z, 2.0f, 0.05f);
    EXPECT_NEAR(moving.DeltaPosition().z, 2.0f * kFrame, 1e-4);
    EXPECT_NEAR(moving.RootPosition().z, moving.GetTransform().Position().z, 1e-5);
    EXPECT_GE(Probe("Moving").moves, frames - 2);
    // Without root motion the object stays put and OnAnimatorMove is not called; the IK pass runs either way.
    EXPECT_FLOAT_EQ(still.GetTransform().Position().z, 0.0f);
    EXPECT_NEAR(still.DeltaPosition().z, 2.0f * kFrame, 1e-4);
    EXPECT_EQ(Probe("Still").moves, 0);
    const std::vector<int>& ik = Probe("Still").ikLayers;
    EXPECT_GE(static_cast<int>(ik.size()), frames - 2);
    EXPECT_TRUE(std::all_of(ik.begin(), ik.end(), [](int layer) { return layer == 1; }));
}

TEST_F(AnimatorTest, BonesByNameOrByMapAndIKGoalsAreKept) {
    Animator& a =
        Spawn("Fighter", "fighter", R"(, "boneMap": [ { "bone": "RightHand", "path": "rig/mixamorig:Hips/Grip" } ])");
    Transform* head = a.GetBoneTransform(HumanBodyBones::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Object().Path(), "/Fighter/rig/mixamorig:Hips/Spine/Head");
    EXPECT_EQ(a.GetBoneTransform("Hips"), &Object("/Fighter/rig/mixamorig:Hips").GetTransform());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::RightHand),
              &Object("/Fighter/rig/mixamorig:Hips/Grip").GetTransform());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::LeftHand), nullptr);

    a.SetBoneLocalRotation(HumanBodyBones::Head, math::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_NEAR(head->LocalEulerAngles().y, 30.0f, 1e-3);

    // A clip's pose is written onto the bones it names (a stand-up pose read before blending the bones into it).
    AnimationClip stand;
    stand.name = "StandUp";
    stand.pose = {{"Hips", Vec3{0.0f, 0.9f, 0.0f}, std::nullopt},
                  {"rig/mixamorig:Hips/Spine", std::nullopt, math::Euler(10.0f, 0.0f, 0.0f)},
                  {"Tail", Vec3{1.0f}, std::nullopt}};
    stand.SampleAnimation(a.Object(), 0.0f);
    EXPECT_FLOAT_EQ(a.GetBoneTransform(HumanBodyBones::Hips)->LocalPosition().y, 0.9f);
    EXPECT_NEAR(a.GetBoneTransform(HumanBodyBones::Spine)->LocalEulerAngles().x, 10.0f, 1e-3);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Clip \"StandUp\" samples bone \"Tail\", which /Fighter does not have"));

    a.SetLookAtWeight(2.0f, 0.2f);
    a.SetLookAtPosition({1.0f, 2.0f, 3.0f});
    a.SetIKPosition(AvatarIKGoal::LeftHand, {0.5f, 1.0f, 0.0f});
    a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.8f);
    EXPECT_FLOAT_EQ(a.GetLookAt().weight, 1.0f);
    EXPECT_FLOAT_EQ(a.GetLookAt().bodyWeight, 0.2f);
    EXPECT_FLOAT_EQ(a.GetLookAt().position.z, 3.0f);
    EXPECT_FLOAT_EQ(a.GetIKPosition(AvatarIKGoal::LeftHand).x, 0.5f);
    EXPECT_FLOAT_EQ(a.GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.8f);
    EXPECT_FLOAT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
}

// Switching the animator off (a ragdoll takes over) stops everything it does to the object: no advance, no events,
// no root-motion hook, bones left as they are. Back on, it starts again from the default state unless it keeps it.
TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheObjectAloneAndStartsAfreshWhenEnabled) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        const std::string name = keep ? "Keeper" : "Fighter";
        Animator& a = Spawn(name, "fighter", keep ? R"(, "keepAnimatorStateOnDisable": true)" : "");
        a.CrossFadeInFixedTime("Throw", 0.0f, 0);
        Advance(0.25);
        ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Throw"));
        Transform* spine = a.GetBoneTransform(HumanBodyBones::Spine);
        ASSERT_NE(spine, nullptr);
        spine->SetLocalRotation(math::Euler(25.0f, 0.0f, 0.0f));
        const int events = Probe(name).total;
        const int moves = Probe(name).moves;

        a.SetEnabled(false);
        Advance(2.0);  // Throw's event at 0.5 s would fire twice
        EXPECT_EQ(Probe(name).total, events);
        EXPECT_EQ(Probe(name).moves, moves);
        EXPECT_NEAR(spine->LocalEulerAngles().x, 25.0f, 1e-3);

        a.SetEnabled(true);
        const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
        if (keep) {
            EXPECT_TRUE(info.IsName("Throw"));
            EXPECT_NEAR(info.normalizedTime, 0.25f, 2 * kFrame);
        } else {
            EXPECT_TRUE(info.IsName("Idle"));
            EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
        }
        a.CrossFadeInFixedTime("Walk", 0.2f, 0);
        Advance(0.3);
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    }
}

// A stand-up: the clip is found by name among the controller's clips, its first frame written onto the bones, and
// its state played at once reports the clip's length.
TEST_F(AnimatorTest, AStandUpClipFromTheControllerPosesTheBonesAndItsStateReportsItsLength) {
    Animator& a = Spawn("Fighter", "");
    std::shared_ptr<const RuntimeAnimatorController> controller = AnimatorController::Parse(R"({
      "clips": [ { "name": "StandUpFaceUp", "length": 2.5,
                   "pose": [ { "bone": "mixamorig:Hips", "position": [0, 0.2, 0], "rotation": [0, 90, 0] },
                             { "bone": "Spine", "rotation": [0, 0, 15] } ] } ],
      "layers": [ { "states": [ { "name": "Idle" }, { "name": "StandUpFaceUp", "clip": "StandUpFaceUp" } ] } ]
    })");
    ASSERT_NE(controller, nullptr);
    a.SetRuntimeAnimatorController(controller);

    std::vector<std::string> names;
    for (const AnimationClip* clip : a.GetRuntimeAnimatorController()->AnimationClips()) names.push_back(clip->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "StandUpFaceUp"}));
    EXPECT_EQ(a.GetRuntimeAnimatorController()->FindClip("StandUpFaceDown"), nullptr);
    const AnimationClip* stand = a.GetRuntimeAnimatorController()->FindClip("StandUpFaceUp");
    ASSERT_NE(stand, nullptr);

    const Vec3 rootBefore = a.GetTransform().Position();
    stand->SampleAnimation(a.Object(), 0.0f);
    Transform& hips = *a.GetBoneTransform(HumanBodyBones::Hips);
    EXPECT_FLOAT_EQ(hips.LocalPosition().y, 0.2f);
    EXPECT_NEAR(hips.LocalEulerAngles().y, 90.0f, 1e-3);
    EXPECT_NEAR(a.GetBoneTransform(HumanBodyBones::Spine)->LocalEulerAngles().z, 15.0f, 1e-3);
    EXPECT_EQ(a.GetTransform().Position(), rootBefore) << "the root is not a bone of the clip";

    ASSERT_TRUE(a.HasState(0, "StandUpFaceUp"));
    a.Play("StandUpFaceUp", 0, 0.0f);
    Step();
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("StandUpFaceUp"));
    EXPECT_FLOAT_EQ(info.length, 2.5f);
    EXPECT_FALSE(info.loop);
}

// A layer that found no transition to take is not looked at again until a parameter changes: every kind of write
// must still wake it, however long it stood.
TEST_F(AnimatorTest, EveryKindOfParameterWriteWakesAStandingLayer) {
    std::shared_ptr<const RuntimeAnimatorController> controller = AnimatorController::Parse(R"({
      "parameters": [ { "name": "Flag", "type": "Bool" }, { "name": "Count", "type": "Int" },
                      { "name": "Level", "type": "Float" }, { "name": "Poke", "type": "Trigger" } ],
      "layers": [ { "states": [ { "name": "Idle", "loop": true }, { "name": "ByBool" }, { "name": "ByInt" },
                                { "name": "ByFloat" }, { "name": "ByTrigger" } ],
        "transitions": [
          { "from": "Idle", "to": "ByBool", "conditions": [ { "parameter": "Flag" } ], "duration": 0 },
          { "from": "Idle", "to": "ByInt", "conditions": [ { "parameter": "Count", "mode": "Greater", "threshold": 2 } ],
            "duration": 0 },
          { "from": "Idle", "to": "ByFloat",
            "conditions": [ { "parameter": "Level", "mode": "Less", "threshold": -1 } ], "duration": 0 },
          { "from": "Idle", "to": "ByTrigger", "conditions": [ { "parameter": "Poke" } ], "duration": 0 } ] } ]
    })");
    ASSERT_NE(controller, nullptr);
    const struct {
        std::string_view state;
        std::function<void(Animator&)> write;
    } cases[] = {
        {"ByBool", [](Animator& a) { a.SetBool("Flag", true); }},
        {"ByInt", [](Animator& a) { a.SetInteger("Count", 3); }},
        {"ByFloat", [](Animator& a) { a.SetFloat("Level", -2.0f); }},
        {"ByTrigger", [](Animator& a) { a.SetTrigger("Poke"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state));
        Animator& a = Spawn(std::string("Stand") + std::string(c.state), "");
        a.SetRuntimeAnimatorController(controller);
        Advance(0.5);
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        c.write(a);
        Step();
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(c.state));
    }
}

TEST_F(AnimatorTest, AStateLeftAloneFollowsEveryChangeOfItsPace) {
    // Run (0.5 s loop, paced by "Speed") and the face's Smile (1 s) play alone with nothing to wait for: every change
    // of what paces them shows from the next update on, and keeps showing in the updates after it.
    Animator& a = Spawn("Pacer", "fighter");  // stepped by hand only
    a.SetBool("Run", true);
    a.Play("Run", 0, 0.0f);
    a.Update(0.0f);
    auto side = std::make_shared<AnimatorOverrideController>(a.GetRuntimeAnimatorController());
    const struct {
        const char* name;
        std::function<void()> change;
        float frame;
        double run, face;               // normalised advance per update
        std::optional<double> restart;  // where the change puts Run (applied by the next update)
    } cases[] = {
        {"steady", [] {}, 0.1f, 0.2, 0.1},
        {"speed parameter", [&] { a.SetFloat("Speed", 2.0f); }, 0.1f, 0.4, 0.1},
        {"the same value again", [&] { a.SetFloat("Speed", 2.0f); }, 0.1f, 0.4, 0.1},
        {"animator speed", [&] { a.speed = 0.5f; }, 0.1f, 0.2, 0.05},
        {"frame length", [] {}, 0.2f, 0.4, 0.1},
        {"a request", [&] { a.Play("Run", 0, 0.25f); }, 0.2f, 0.4, 0.1, 0.25},
        {"override of the face's clip (3 s)",
         [&] {
             side->SetOverride("Smile", engine().Assets().Get<AnimationClip>("SmileLeft"));
             a.SetRuntimeAnimatorController(side);
         },
         0.2f, 0.4, 0.1 / 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        for (int update = 0; update < 3; ++update) {
            const AnimatorStateInfo run = a.GetCurrentAnimatorStateInfo(0);
            const AnimatorStateInfo face = a.GetCurrentAnimatorStateInfo(2);
            a.Update(c.frame);
            EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
            const double from = update == 0 && c.restart ? *c.restart : run.normalizedTime;
            EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime - from, c.run, 1e-5);
            EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(2).normalizedTime - face.normalizedTime, c.face, 1e-5);
        }
    }
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeStands) {
    Animator& scaled = Spawn("Scaled", "fighter");
    Animator& unscaled = Spawn("Unscaled", "fighter", R"(, "updateMode": "UnscaledTime")");
    Time::SetTimeScale(0.0f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(scaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 2 * kFrame);
}

}  // namespace
}  // namespace engine::test
