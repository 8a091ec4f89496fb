// Tween timing, loops, time modes, callbacks, kills by target and the life of targets.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// The tests tween the member value and log callbacks into events. Steps are frames of 1/60 s, so a
// duration of 0.1 s is six steps, and the frame numbers in the log count from the start of the
// test.
class TweenTest : public EngineFixture {
protected:
    float value = 0.0f;
    std::vector<std::string> events;

    // Gives only the end; the start comes from the getter when the tween begins to play. The
    // linear ease lets a test work out each sample by proportion: start + (end - start) * frames /
    // (60 * duration).
    Tween ToValue(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Logs start, completion and kill into one list, so a single comparison checks both their
    // order and their frames. The name is copied into each lambda because the callbacks run after
    // this method has returned.
    void Record(Tween& t, const std::string& name) {
        t.OnStart([this, name] { events.push_back(name + ".start@" + std::to_string(Time::FrameCount())); })
            .OnComplete([this, name] { events.push_back(name + ".complete@" + std::to_string(Time::FrameCount())); })
            .OnKill([this, name] { events.push_back(name + ".kill@" + std::to_string(Time::FrameCount())); });
    }
};

TEST_F(TweenTest, ReadsTheStartWhenItPlaysAndEndsExactlyOnTime) {
    Tween t = ToValue(10.0f, 0.1f);  // six frames of 1/60 s
    value = 2.0f;                    // set after making it: still the start
    Record(t, "t");
    // Halfway from 2 to 10 is 6.
    Step(3);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    Step(3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Completion comes before the kill, both in the frame that reaches the end.
    EXPECT_THAT(events, ElementsAre("t.start@1", "t.complete@6", "t.kill@6"));
    EXPECT_FALSE(t.IsActive());  // auto-killed: the handle is dead and its operations do nothing
    // If the dead handle still worked, Restart would write the start again and Kill(true) would
    // complete once more; the unchanged value and the count of three events rule out both.
    t.Restart();
    t.Kill(true);
    Step(2);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweenTest, DelayIsWaitedFirstAndTheStartIsReadAfterIt) {
    // The delay takes three frames and the tween itself six.
    Tween t = ToValue(1.0f, 0.1f).SetDelay(0.05f);
    Record(t, "t");
    Step(2);
    value = 0.5f;  // changed during the delay: the tween starts from here
    Step(1);       // the delay ends this frame
    EXPECT_THAT(events, ElementsAre("t.start@3"));
    // The third frame is used up by the delay, so the tween has started but not yet moved from
    // 0.5.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Step(3);
    // Half of the way from 0.5 to 1.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    Step(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

struct LoopCase {
    LoopType type;
    // The total number of plays, not the repeats after the first.
    int loops;
    // Must reach to the end of the last loop, two samples for each, because the test expects the
    // tween to be gone after them.
    std::vector<float> expected;  // after each 0.05 s (3 frames) of a 0 -> 1 tween of 0.1 s
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PlayEachLoopAsTheTypeSays) {
    const LoopCase& c = GetParam();
    int steps = 0;
    Tween t = ToValue(1.0f, 0.1f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    for (size_t i = 0; i < c.expected.size(); ++i) {
        Step(3);
        seen.push_back(value);
    }
    // Asserted first, so that the loop below cannot index past either list.
    ASSERT_EQ(seen.size(), c.expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-4f) << "sample " << i;
    EXPECT_FALSE(t.IsActive());
    // The last loop counts as a step as well.
    EXPECT_EQ(steps, c.loops);
}

// A sample on the border between two loops belongs to the next one, so Restart shows 0 there and
// reaches 1 only at the very end. Yoyo ends at 0 after an even number of loops and at 1 after an
// odd number. Incremental adds the range each time, so its third loop runs from 2 to 3.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f}},
                                           LoopCase{LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}},
                                           LoopCase{LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
                                           LoopCase{LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}}),
                         [](const auto& p) { return EnumName(p.param.type) + std::to_string(p.param.loops); });

TEST_F(TweenTest, YoyoMirrorsTheCurveInTime) {
    // Nine frames are one loop out and half of the way back. The way back reads the same curve
    // backwards, so 0.5 gives 0.25; easing anew from 1 down to 0 would give 0.75 there.
    ToValue(1.0f, 0.1f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(9);  // a quarter into the way back: InQuad at 0.5 of the loop mirrored -> 0.25
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteAndCompleteLeavesThemAlone) {
    bool completed = false;
    Tween t = ToValue(1.0f, 0.1f).SetLoops(-1, LoopType::Restart).OnComplete([&] { completed = true; });
    // A hundred loops of six frames.
    Step(600);
    EXPECT_TRUE(t.IsPlaying());
    // There is no last loop to jump to, so the call changes nothing and the tween stays alive.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(TweenTest, EachValueTypeInterpolatesItsOwnWay) {
    // From 350 to 30 is 40 degrees through 0, so halfway is 370, or 10.
    Quat q = math::Euler(0.0f, 350.0f, 0.0f);
    Color c = Color::Black;
    Vec2 seen{0.0f, 0.0f};
    Tweens::To<Quat>([&] { return q; }, [&](Quat v) { q = v; }, math::Euler(0.0f, 30.0f, 0.0f), 0.1f)
        .SetEase(Ease::Linear);
    Tweens::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 0.1f)
        .SetEase(Ease::Linear);
    // Start and end are both given here, so there is no getter, only the callback that receives
    // each value.
    Tweens::Value(Vec2{2.0f, 0.0f}, Vec2{4.0f, -2.0f}, 0.1f, [&](Vec2 v) { seen = v; }).SetEase(Ease::Linear);
    Step(3);
    EXPECT_NEAR(math::EulerAngles(q).y, 10.0f, 0.01f);  // the short way across 0, not back through 180
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(seen.x, 3.0f, 1e-4f);
    EXPECT_NEAR(seen.y, -1.0f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesStandStill) {
    float unscaled = 0.0f;
    Tween scaled = ToValue(1.0f, 0.1f);
    Tween real = Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.1f)
                     .SetEase(Ease::Linear)
                     .SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Step(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Step(3);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(real.IsActive());
    // The scaled tween is held, not finished: it goes on once the time scale is above zero.
    EXPECT_TRUE(scaled.IsPlaying());
    Time::SetTimeScale(0.5f);  // half speed: 12 frames for 0.1 s
    // Six frames at half speed count as 0.05 s, half of the duration.
    Step(6);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBackToThePresentOne) {
    value = 3.0f;
    // The value given becomes the start and the present value the end, so this runs from 1 to 3
    // and passes 2 halfway.
    ToValue(1.0f, 0.1f).From();
    EXPECT_FLOAT_EQ(value, 1.0f);  // at once
    Step(3);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    Step(3);
    EXPECT_FLOAT_EQ(value, 3.0f);

    value = 3.0f;
    // The end counts as an offset from the start. The tween before has finished by now, so nothing
    // else writes value.
    ToValue(1.0f, 0.1f).SetRelative();  // 3 -> 4
    Step(6);
    EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenTest, PauseRestartRewindAndAutoKillOff) {
    // Without this the tween would be killed at its end and the Restart below would do nothing.
    Tween t = ToValue(1.0f, 0.1f).SetAutoKill(false);
    Step(3);
    t.Pause();
    // Paused frames do not count: the three frames after Play finish the remaining half.
    Step(10);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.Play();
    Step(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(t.IsActive());  // kept at its end
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);  // the start written at once
    Step(3);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // Goes back to the start like Restart, but stays paused there.
    t.Rewind();
    Step(5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, KillingATargetsTweensStopsThemWithoutCompletionUnlessAsked) {
    Transform& a = engine().CreateObject("A").GetTransform();
    Transform& b = engine().CreateObject("B").GetTransform();
    Tween moveA = DoMoveX(a, 10.0f, 1.0f).SetEase(Ease::Linear);
    Tween scaleA = DoScale(a, 2.0f, 1.0f);
    Tween moveB = DoMoveX(b, 10.0f, 1.0f).SetEase(Ease::Linear);
    Record(moveA, "moveA");
    Record(moveB, "moveB");
    // A tenth of a second at 10 units per second puts both objects at x = 1.
    Step(6);
    EXPECT_TRUE(Tweens::IsTweening(a));

    // Drops the start entries, so that the checks below see only what the kills add.
    events.clear();
    // Returns the number of tweens ended: the move and the scale. Only the move was recorded, so
    // one kill entry stands for both.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_THAT(events, ElementsAre("moveA.kill@6"));
    EXPECT_NEAR(a.Position().x, 1.0f, 1e-3f);  // left where it was
    Step(6);
    EXPECT_NEAR(a.Position().x, 1.0f, 1e-3f);

    // With true the tween is first taken to its end, so b jumps to 10 and completion is logged
    // before the kill.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_FLOAT_EQ(b.Position().x, 10.0f);
    EXPECT_THAT(events, ElementsAre("moveA.kill@6", "moveB.complete@12", "moveB.kill@12"));
    EXPECT_EQ(Tweens::Kill(b), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenSilently) {
    SceneObject& object = engine().CreateObject("Doomed");
    Tween move = DoMove(object.GetTransform(), Vec3{5.0f, 0.0f, 0.0f}, 1.0f);
    Record(move, "move");
    Sequence seq = Tweens::NewSequence();
    // The scale has the same target as the move above, and the callback follows it in the
    // sequence, so it shows whether the sequence gets past a dead tween.
    seq.Append(DoScale(object.GetTransform(), 2.0f, 0.5f)).AppendCallback([this] { events.push_back("seq.cb"); });
    Step(3);
    engine().Destroy(&object);
    Step(1);  // destroyed at the end of this frame
    // Twice the sequence's half second, so it has time to finish.
    Step(60);
    EXPECT_FALSE(move.IsActive());
    // No completion, no kill callback. The sequence has no target of its own: it goes on, skipping the dead tween.
    EXPECT_THAT(events, ElementsAre("move.start@1", "seq.cb"));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(log.Contains("Tween"));
}

TEST_F(TweenTest, ALinkedComponentTakesItsTweenAlongOrPausesIt) {
    SceneObject& owner = engine().CreateObject("Owner");
    // The tween writes a member of the test and has nothing else to tie it to owner. The link
    // without a behaviour ends it when owner is destroyed.
    Tween killed = ToValue(1.0f, 1.0f).SetLink(owner);
    float other = 0.0f;
    Tween paused = Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f)
                       .SetEase(Ease::Linear)
                       .SetLink(owner, LinkBehaviour::PauseWhileInactive);
    Step(3);
    owner.SetActive(false);
    // Only the three frames before and the three after the inactive time count towards the six of
    // the paused tween.
    Step(10);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
    owner.SetActive(true);
    Step(3);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_FALSE(paused.IsActive());

    engine().Destroy(&owner);
    Step(2);
    // At most 18 of its 60 frames have passed, so it cannot have ended by itself.
    EXPECT_FALSE(killed.IsActive());
}

TEST_F(TweenTest, KillOnDisableAndCompleteOnDisable) {
    SceneObject& panel = engine().CreateObject("Panel");
    float other = 0.0f;
    Tween k = ToValue(1.0f, 1.0f).SetLink(panel, LinkBehaviour::KillOnDisable);
    Tween c = Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                  .SetLink(panel, LinkBehaviour::CompleteOnDisable);
    Step(3);
    panel.SetActive(false);
    Step(1);
    EXPECT_FALSE(k.IsActive());
    EXPECT_FALSE(c.IsActive());
    // After about three of 60 frames the value is near 0.05: the kill leaves it there, while
    // completing takes the other tween to its end.
    EXPECT_LT(value, 0.5f);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, ASecondTweenOnAPropertyWinsWhileItRunsThenTheFirstShowsAgain) {
    Tween first = ToValue(10.0f, 1.0f);   // 10 per second
    Step(6);                              // 1.0
    // Reads its start in frame 7, after the first tween has written 7/6, and is halfway to -1 by
    // frame 9, at about 0.083.
    Tween second = ToValue(-1.0f, 0.1f);  // made later: writes last
    Step(3);                              // it read its start (7/6) after the first one wrote this frame
    EXPECT_NEAR(value, 7.0f / 6.0f + (-1.0f - 7.0f / 6.0f) * 0.5f, 1e-3f);
    Step(3);
    EXPECT_FLOAT_EQ(value, -1.0f);
    EXPECT_FALSE(second.IsActive());
    Step(1);  // the first one writes its own curve again
    // The first tween kept advancing while its writes were covered. In frame 13 it writes 10 *
    // 13/60, about 2.17, from its own start and time and not from the -1 left behind.
    EXPECT_NEAR(value, 10.0f * 13.0f / 60.0f, 1e-3f);
    EXPECT_TRUE(first.IsPlaying());
}

TEST_F(TweenTest, TweensMadeInACallbackStartNextFrameAndCallbacksMayKillTheirOwnTween) {
    // Declared before it is assigned, because the callback captures the handle by reference to
    // kill its own tween.
    Tween self;
    int updates = 0;
    self = ToValue(1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2) {
            self.Kill();
            ToValue(5.0f, 0.0f);  // zero length: completes at its first frame, the next one
        }
    });
    Step(2);
    EXPECT_FALSE(self.IsActive());
    // Still the second frame's value of the killed tween. A tween started in the same frame would
    // have written 5 already.
    EXPECT_NEAR(value, 2.0f / 60.0f, 1e-4f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    ToValue(1.0f, 0.1f).OnStart([] { throw std::runtime_error("boom"); });
    Step(6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween OnStart threw: boom"));
    // The exception costs the callback only; the tween itself runs to its end.
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, DelayedCallFiresOnceInItsTimeMode) {
    int calls = 0;
    // The last argument selects unscaled time, so the call comes in the sixth frame although the
    // time scale is zero.
    Tweens::DelayedCall(
        0.1f, [&] { ++calls; }, true);
    Time::SetTimeScale(0.0f);
    Step(5);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    Step(10);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::test
