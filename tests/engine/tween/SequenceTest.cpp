// Sequences: layout (append, join, insert, intervals, callbacks), loops, kills and building errors.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public EngineFixture {
protected:
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> events;

    Tween Linear(float& v, float end, float duration) {
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    /// A callback that records its name and the frame it ran in.
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::FrameCount())); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunInOrderAndTime) {
    // Timeline (frames of 1/60 s): 0 "begin"; 0..6 a -> 1; 0..12 b -> 1 (joined); 6 "at6"; 12 "afterJoin";
    // 12..18 interval; 18 "end"; a -> 2 inserted at 3 over 6 frames (writes a from 3 to 9, after the first).
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(Mark("begin"))
        .Append(Linear(a, 1.0f, 0.1f).OnComplete(Mark("a.complete")))
        .Join(Linear(b, 1.0f, 0.2f))
        .AppendCallback(Mark("afterJoin"))
        .Insert(0.05f, Linear(a, 2.0f, 0.1f).OnStart(Mark("a2.start")))
        .AppendInterval(0.1f)
        .AppendCallback(Mark("end"))
        .InsertCallback(0.1f, Mark("at6"));
    s.OnComplete(Mark("seq.complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);

    Step(1);
    EXPECT_THAT(events, ElementsAre("begin@1"));
    EXPECT_NEAR(a, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(b, 1.0f / 12.0f, 1e-4f);
    Step(3);  // a2 reads a (0.5 at frame 3) and writes after the first tween from then on
    EXPECT_NEAR(a, 0.5f + 1.5f / 6.0f, 1e-3f);
    Step(8);  // frame 12
    EXPECT_NEAR(b, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(a, 2.0f);
    Step(6);
    EXPECT_THAT(events, ElementsAre("begin@1", "a2.start@3", "a.complete@6", "at6@6", "afterJoin@12", "end@18",
                                    "seq.complete@18"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReached) {
    a = 1.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.3f, 0.1f)).Append(Linear(a, 1.0f, 0.05f)).AppendInterval(0.05f);
    Step(6);
    EXPECT_FLOAT_EQ(a, 1.3f);
    Step(3);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_TRUE(s.IsPlaying());
    Step(3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DelaysOfNestedTweensAndPrependShiftTheTimeline) {
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 0.1f).SetDelay(0.05f)).PrependInterval(0.05f).Prepend(Linear(b, 1.0f, 0.05f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
    Step(3);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Step(6);  // 0.15: a's delay just ended
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    Step(6);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBackwardsFiringCallbacksBothWays) {
    Sequence restart = Tweens::NewSequence();
    restart.Append(Linear(a, 1.0f, 0.1f))
        .AppendCallback(Mark("r.mid"))
        .Append(Linear(a, 3.0f, 0.1f))
        .AppendCallback(Mark("r.end"));
    restart.SetLoops(2, LoopType::Restart);
    Sequence yoyo = Tweens::NewSequence();
    yoyo.Append(Linear(b, 1.0f, 0.1f)).AppendCallback(Mark("y.mid")).Append(Linear(b, 2.0f, 0.1f));
    yoyo.SetLoops(2, LoopType::Yoyo);

    Step(12);  // the end of the first pass: the restart loop is back at its start in the same frame
    EXPECT_NEAR(a, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    Step(3);  // second pass: restart plays a again from its start; yoyo is on its way back
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 1.5f, 1e-3f);
    Step(6);
    EXPECT_NEAR(a, 2.0f, 1e-3f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    Step(3);
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    // The jump back to the start of a restart pass passes no callback.
    EXPECT_THAT(events, ElementsAre("r.mid@6", "y.mid@6", "r.end@12", "r.mid@18", "y.mid@18", "r.end@24"));
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, GoingBackOverSeveralTweensOfOnePropertyLeavesTheEarliestOneShowing) {
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(a, 1.0f, 0.1f)).Append(Linear(a, 2.0f, 0.1f)).SetLoops(2, LoopType::Yoyo);
    engine().Step(0.2);
    EXPECT_FLOAT_EQ(a, 2.0f);
    engine().Step(0.15);  // one long frame back past the second tween's start
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensAndCompleteSkipsItsCallbacks) {
    Tween inner = Linear(a, 1.0f, 0.1f);
    Sequence s = Tweens::NewSequence();
    s.Append(inner).AppendCallback(Mark("cb")).SetTarget(&a);
    Step(3);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsInSequence());
    inner.Kill();  // refused: the sequence drives it
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(Tweens::Kill(&a), 1);
    EXPECT_FALSE(inner.IsActive());
    Step(10);
    EXPECT_NEAR(a, 0.5f, 1e-3f);

    bool done = false;
    Sequence c = Tweens::NewSequence();
    c.Append(Linear(b, 1.0f, 0.1f)).AppendCallback(Mark("skipped")).OnComplete([&] { done = true; });
    c.Complete();
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, BuildingErrorsAreRefusedWithAWarning) {
    Tween started = Linear(a, 1.0f, 1.0f);
    Step(1);
    Sequence s = Tweens::NewSequence();
    s.Append(started);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence: Append refused: the tween has already started"));
    EXPECT_FALSE(started.IsInSequence());

    s.Append(s);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a sequence cannot contain itself"));

    Tween forever = Linear(b, 1.0f, 0.1f).SetLoops(-1);
    s.Append(forever);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "infinite loops plays once"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
    Step(1);
    s.Append(Linear(b, 2.0f, 0.1f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the sequence has already started"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
}

TEST_F(SequenceTest, NestedSequencesAndAnEmptySequence) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(a, 1.0f, 0.1f)).SetLoops(2, LoopType::Yoyo);
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner).Append(Linear(b, 1.0f, 0.1f));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.3f);
    Step(6);
    EXPECT_FLOAT_EQ(a, 1.0f);
    Step(6);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    Step(6);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(outer.IsActive());

    bool done = false;
    Tweens::NewSequence().OnComplete([&] { done = true; });
    Step(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
