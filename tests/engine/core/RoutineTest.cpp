// Timed routines: each wait kind, their clocks, their frames, and when routines stop.

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Runs whatever routine a test hands it and records the frame at which each mark is reached.
class Runner : public Component {
public:
    std::vector<std::pair<std::string, uint64_t>> marks;
    void Mark(std::string what) { marks.emplace_back(std::move(what), Time::FrameCount()); }
    uint64_t FrameOf(const std::string& what) const {
        for (const auto& [m, f] : marks)
            if (m == what) return f;
        return 0;
    }
    bool Reached(const std::string& what) const { return FrameOf(what) != 0 || HasMark(what); }
    bool HasMark(const std::string& what) const {
        return std::any_of(marks.begin(), marks.end(), [&](const auto& m) { return m.first == what; });
    }
};

class RoutineTest : public EngineFixture {
protected:
    Runner& MakeRunner(const char* name = "R") { return *engine().CreateObject(name).AddComponent<Runner>(); }
};

Routine WaitThenMark(Runner& r, WaitAwaiter wait, std::string mark) {
    r.Mark("begin");
    co_await wait;
    r.Mark(mark);
}

struct WaitCase {
    const char* name;
    std::function<WaitAwaiter()> wait;
    uint64_t expectedFrame;  // the routine starts before frame 1; frame N is the Nth Step
};

class WaitKinds : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeAtTheFirstFrameWhereTheWaitIsOver) {
    Step();  // frame 1 has run: waits start in frame 1
    Runner& r = MakeRunner();
    r.StartRoutine(WaitThenMark(r, GetParam().wait(), "end"));
    EXPECT_TRUE(r.HasMark("begin"));  // the first segment runs inside StartRoutine
    EXPECT_FALSE(r.HasMark("end"));
    Step(70);
    EXPECT_EQ(r.FrameOf("end"), GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitKinds,
                         ::testing::Values(WaitCase{"NextFrame", [] { return NextFrame(); }, 2},
                                           WaitCase{"WaitZeroIsNextFrame", [] { return Wait(0); }, 2},
                                           WaitCase{"ScaledHalfSecond", [] { return Wait(0.5); }, 31},
                                           WaitCase{"RealtimeHalfSecond", [] { return WaitRealtime(0.5); }, 31},
                                           WaitCase{"EndOfFrameIsTheNextEndOfFrame", [] { return EndOfFrame(); }, 2},
                                           WaitCase{"PhysicsStepAfterTheNextStep", [] { return NextPhysicsStep(); }, 2},
                                           WaitCase{"UntilIsCheckedFromTheNextFrame",
                                                    [] { return Until([] { return true; }); }, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RoutineTest, EndOfFrameStartedInAFrameResumesInThatFrame) {
    Runner& r = MakeRunner();
    struct Late : Component {
        Runner* r = nullptr;
        void OnUpdate() override {
            if (Time::FrameCount() == 3) r->StartRoutine(WaitThenMark(*r, EndOfFrame(), "end"));
        }
    };
    engine().CreateObject("L").AddComponent<Late>()->r = &r;
    Step(4);
    EXPECT_EQ(r.FrameOf("end"), 3u);
}

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsStandStillAndRealtimeWaitsGoOn) {
    Runner& r = MakeRunner();
    r.StartRoutine(WaitThenMark(r, Wait(0.1), "scaled"));
    r.StartRoutine(WaitThenMark(r, WaitRealtime(0.1), "real"));
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_TRUE(r.HasMark("real"));
    EXPECT_FALSE(r.HasMark("scaled"));
    Time::SetTimeScale(1);
    Step(7);
    EXPECT_TRUE(r.HasMark("scaled"));
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndAnotherComponentsRoutineCanBeAwaited) {
    Runner& a = MakeRunner("A");
    Runner& b = MakeRunner("B");
    auto inner = [](Runner& r) -> Routine {
        co_await Wait(0.1);
        r.Mark("inner");
    };
    auto outer = [&inner](Runner& r) -> Routine {
        co_await inner(r);
        r.Mark("outer");
    };
    RoutineHandle bs = b.StartRoutine(WaitThenMark(b, Wait(0.5), "b-done"));
    auto waiter = [](Runner& r, RoutineHandle h) -> Routine {
        co_await h;
        r.Mark("a-after-b");
    };
    a.StartRoutine(outer(a));
    a.StartRoutine(waiter(a, bs));
    Step(60);
    EXPECT_EQ(a.FrameOf("inner"), a.FrameOf("outer"));
    ASSERT_TRUE(a.HasMark("a-after-b"));
    EXPECT_GE(a.FrameOf("a-after-b"), b.FrameOf("b-done"));
    EXPECT_LE(a.FrameOf("a-after-b"), b.FrameOf("b-done") + 1);
}

TEST_F(RoutineTest, StopsOnDeactivationAndDestroyButNotOnComponentDisable) {
    Runner& disabled = MakeRunner("Disabled");
    Runner& deactivated = MakeRunner("Deactivated");
    Runner& destroyed = MakeRunner("Destroyed");
    for (Runner* r : {&disabled, &deactivated, &destroyed}) r->StartRoutine(WaitThenMark(*r, Wait(0.2), "end"));
    disabled.SetEnabled(false);
    deactivated.Object().SetActive(false);
    engine().Destroy(&destroyed.Object());
    Step(30);
    EXPECT_TRUE(disabled.HasMark("end"));
    EXPECT_FALSE(deactivated.HasMark("end"));
    deactivated.Object().SetActive(true);  // reactivation does not bring a stopped routine back
    Step(30);
    EXPECT_FALSE(deactivated.HasMark("end"));
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineStopsTheAwaiter) {
    Runner& a = MakeRunner("A");
    Runner& b = MakeRunner("B");
    RoutineHandle bs = b.StartRoutine(WaitThenMark(b, Wait(1), "b-done"));
    auto waiter = [](Runner& r, RoutineHandle h) -> Routine {
        co_await h;
        r.Mark("after");
    };
    a.StartRoutine(waiter(a, bs));
    Step();
    engine().Destroy(&b.Object());
    Step(90);
    EXPECT_FALSE(a.HasMark("after"));
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    Runner& r = MakeRunner();
    auto body = [](Runner& self) -> Routine {
        self.Object().SetActive(false);
        self.Mark("after-deactivate");  // the current segment still runs to its wait
        co_await NextFrame();
        self.Mark("never");
    };
    r.StartRoutine(body(r));
    Step(3);
    EXPECT_TRUE(r.HasMark("after-deactivate"));
    EXPECT_FALSE(r.HasMark("never"));
}

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    Runner& r = MakeRunner();
    auto bad = [](Runner&) -> Routine {
        co_await NextFrame();
        throw std::runtime_error("splash");
    };
    r.StartRoutine(bad(r));
    r.StartRoutine(WaitThenMark(r, Wait(0.1), "fine"));
    Step(10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Runner on /R: routine threw: splash"));
    EXPECT_TRUE(r.HasMark("fine"));
}

}  // namespace
}  // namespace engine::test
