// Timed routines: each wait kind, their clocks, their frames, and when routines stop.

#include <gmock/gmock.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Runs whatever routine a test hands it and records the frame at which each mark is reached.
class Runner : public Component {
public:
    // Kept in the order reached. A label may occur more than once, as "begin" does when several
    // WaitThenMark routines run on one runner.
    std::vector<std::pair<std::string, uint64_t>> marks;
    void Mark(std::string what) { marks.emplace_back(std::move(what), Time::FrameCount()); }
    // Gives the frame of the first mark with this label, or 0 if there is none. Since 0 also
    // stands for a missing mark, tests use HasMark to prove that a mark was reached.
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
    // The engine's object owns the component, so the reference is good until that object is
    // destroyed. The name shows up in logged paths, such as "/R" for the default.
    Runner& MakeRunner(const char* name = "R") { return *engine().CreateObject(name).AddComponent<Runner>(); }
};

// wait and mark are taken by value because the body runs on after the caller's statement has
// ended, and by-value parameters live in the coroutine frame. The runner is held by reference, so
// it must still exist whenever the routine resumes.
Routine WaitThenMark(Runner& r, WaitAwaiter wait, std::string mark) {
    r.Mark("begin");
    co_await wait;
    r.Mark(mark);
}

struct WaitCase {
    const char* name;
    // A factory instead of a ready awaiter, so that the awaiter is made inside the running test
    // and not while gtest builds the parameter list.
    std::function<WaitAwaiter()> wait;
    uint64_t expectedFrame;  // the routine starts before frame 1; frame N is the Nth Step
};

class WaitKinds : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Starts one routine per case between frames 1 and 2, then compares the frame of its "end" mark. A
// routine that never resumes fails too, because FrameOf then gives 0.
TEST_P(WaitKinds, ResumeAtTheFirstFrameWhereTheWaitIsOver) {
    Step();  // frame 1 has run: waits start in frame 1
    Runner& r = MakeRunner();
    r.StartRoutine(WaitThenMark(r, GetParam().wait(), "end"));
    EXPECT_TRUE(r.HasMark("begin"));  // the first segment runs inside StartRoutine
    EXPECT_FALSE(r.HasMark("end"));
    // Brings the count to frame 71, well past the latest expected frame, so a late wake-up is
    // reported with its real frame number.
    Step(70);
    EXPECT_EQ(r.FrameOf("end"), GetParam().expectedFrame);
}

// The expected frames follow from a step of 1/60 s: 0.5 s is 30 frames, so a wait begun in frame 1
// is over in frame 31. The end of frame 1 has already passed, so EndOfFrame gives 2. The last
// argument turns each case name into a test name, which gtest requires to be unique and free of
// spaces and punctuation.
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

// The counterpart of the EndOfFrame case above: here the routine starts during the update of frame
// 3, whose end is still to come, so it resumes in frame 3 and not in frame 4.
TEST_F(RoutineTest, EndOfFrameStartedInAFrameResumesInThatFrame) {
    Runner& r = MakeRunner();
    struct Late : Component {
        Runner* r = nullptr;
        void OnUpdate() override {
            // The equality test makes the routine start once, not in every frame.
            if (Time::FrameCount() == 3) r->StartRoutine(WaitThenMark(*r, EndOfFrame(), "end"));
        }
    };
    // The pointer is set before the first Step, so it is in place when OnUpdate first reads it.
    engine().CreateObject("L").AddComponent<Late>()->r = &r;
    Step(4);
    EXPECT_EQ(r.FrameOf("end"), 3u);
}

// Both waits last 0.1 s, or 6 frames. Thirty frames at scale 0 end the realtime one and leave the
// scaled one with its full time to go; 7 frames at scale 1 then cover it with one to spare.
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
    // This coroutine lambda has a capture, and captures live in the closure object, not in the
    // coroutine frame. It works because outer and inner are locals of the test that outlast the
    // Step call below.
    auto outer = [&inner](Runner& r) -> Routine {
        co_await inner(r);
        r.Mark("outer");
    };
    // Started first so that its handle exists when the waiter on the other runner is given a copy.
    RoutineHandle bs = b.StartRoutine(WaitThenMark(b, Wait(0.5), "b-done"));
    auto waiter = [](Runner& r, RoutineHandle h) -> Routine {
        co_await h;
        r.Mark("a-after-b");
    };
    a.StartRoutine(outer(a));
    a.StartRoutine(waiter(a, bs));
    Step(60);
    // A nested routine hands control straight back to its caller, so no frame passes between the
    // two marks.
    EXPECT_EQ(a.FrameOf("inner"), a.FrameOf("outer"));
    ASSERT_TRUE(a.HasMark("a-after-b"));
    EXPECT_GE(a.FrameOf("a-after-b"), b.FrameOf("b-done"));
    // Allows the same frame or the one after; the AwaitFrames cases pin down which of the two it
    // is.
    EXPECT_LE(a.FrameOf("a-after-b"), b.FrameOf("b-done") + 1);
}

TEST_F(RoutineTest, StopsOnDeactivationAndDestroyButNotOnComponentDisable) {
    Runner& disabled = MakeRunner("Disabled");
    Runner& deactivated = MakeRunner("Deactivated");
    Runner& destroyed = MakeRunner("Destroyed");
    // The same 0.2 s wait, 12 frames, runs on all three, and each owner is changed before the
    // first frame, so any difference in outcome comes from what was done to the owner.
    for (Runner* r : {&disabled, &deactivated, &destroyed}) r->StartRoutine(WaitThenMark(*r, Wait(0.2), "end"));
    disabled.SetEnabled(false);
    deactivated.Object().SetActive(false);
    // The destroyed runner is not read after this, because the reference need not outlive its
    // object.
    engine().Destroy(&destroyed.Object());
    Step(30);
    EXPECT_TRUE(disabled.HasMark("end"));
    EXPECT_FALSE(deactivated.HasMark("end"));
    deactivated.Object().SetActive(true);  // reactivation does not bring a stopped routine back
    Step(30);
    EXPECT_FALSE(deactivated.HasMark("end"));
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

// Stopping all of a component's routines skips components that have none running: routines that ended (at once, after
// a wait, or stopped) must not hide the one still running.
TEST_F(RoutineTest, DeactivationStopsTheRoutineStillRunningAfterOthersOfItsComponentEnded) {
    Runner& r = MakeRunner();
    auto instant = [](Runner& self) -> Routine {
        self.Mark("instant");
        co_return;
    };
    r.StartRoutine(instant(r));
    r.StartRoutine(WaitThenMark(r, NextFrame(), "short"));
    const RoutineHandle stopped = r.StartRoutine(WaitThenMark(r, Wait(0.1), "stopped"));
    r.StartRoutine(WaitThenMark(r, Wait(0.5), "long"));
    r.StopRoutine(stopped);
    // Enough frames for "short" to finish, while "long" is still far from its 30th frame.
    Step(3);
    EXPECT_TRUE(r.HasMark("instant"));
    EXPECT_TRUE(r.HasMark("short"));
    // Off and on again with no frame in between, so the deactivation itself has to stop the
    // routine. A check of the active state in the next frame would find the object active and let
    // "long" finish.
    r.Object().SetActive(false);
    r.Object().SetActive(true);
    Step(60);
    EXPECT_FALSE(r.HasMark("stopped"));
    EXPECT_FALSE(r.HasMark("long"));
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

// The owner of the awaited routine is destroyed while its 1 s wait is pending. Stepping 90 frames,
// 1.5 s, goes past the point where it would have ended, and the zero count shows that the awaiter
// is not left suspended for good.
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
        // Runs inside StartRoutine, as part of the first segment, so the object is already
        // inactive when StartRoutine returns.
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
        // Moves the throw out of StartRoutine and into a later frame, where the scheduler is the
        // one resuming the routine.
        co_await NextFrame();
        throw std::runtime_error("splash");
    };
    r.StartRoutine(bad(r));
    r.StartRoutine(WaitThenMark(r, Wait(0.1), "fine"));
    Step(10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Runner on /R: routine threw: splash"));
    // This wait ends some frames after the throw, so the mark shows that the scheduler kept
    // serving other routines.
    EXPECT_TRUE(r.HasMark("fine"));
}

// ---- Stopping ----

struct StopCase {
    const char* name;
    // Starts routines on runners `a` and `b`; `handles` outlives the routines.
    std::function<void(Runner& a, Runner& b, std::array<RoutineHandle, 2>& handles)> start;
    // Each label is looked up on both runners together, so a case needs distinct labels where it
    // matters which runner made the mark.
    std::vector<std::string> reached;
    std::vector<std::string> notReached;
};

// gtest finds this by argument-dependent lookup and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

// The coroutine lambdas in these cases are locals of start and are gone before the first Step.
// That works because they capture nothing and get what they need as parameters, which live in the
// coroutine frame. A capture added here would dangle after the first wait.
const StopCase kStops[] = {
    {"StopRoutineFromOutsideAndAgainIsHarmless",
     [](Runner& a, Runner&, auto&) {
         const RoutineHandle h = a.StartRoutine(WaitThenMark(a, Wait(0.05), "a-end"));
         a.StopRoutine(h);
         a.StopRoutine(h);   // already stopped
         a.StopRoutine({});  // empty
     },
     {"begin"},
     {"a-end"}},

    {"StopAllRoutinesStopsOnlyThatComponentsRoutines",
     [](Runner& a, Runner& b, auto&) {
         a.StartRoutine(WaitThenMark(a, NextFrame(), "a-next"));
         a.StartRoutine(WaitThenMark(a, Wait(0.1), "a-later"));
         b.StartRoutine(WaitThenMark(b, NextFrame(), "b-next"));
         a.StopAllRoutines();
     },
     {"b-next"},
     {"a-next", "a-later"}},

    {"ARoutineThatStopsItselfRunsToItsNextWaitAndEnds",
     [](Runner& a, Runner&, auto& handles) {
         // The handle comes by reference because its value does not exist yet when the argument is
         // bound: StartRoutine returns it only after the first segment has run.
         auto body = [](Runner& self, const RoutineHandle& own) -> Routine {
             // Needed before own is read. By the next frame the assignment to handles[0] is done;
             // without this wait, StopRoutine would get a handle that is still empty.
             co_await NextFrame();
             self.StopRoutine(own);
             self.Mark("after-stop");
             co_await NextFrame();
             self.Mark("never");
         };
         handles[0] = a.StartRoutine(body(a, handles[0]));
     },
     {"after-stop"},
     {"never"}},

    {"StopAllRoutinesInsideTheFirstSegmentStopsTheCallerToo",
     [](Runner& a, Runner&, auto&) {
         a.StartRoutine(WaitThenMark(a, Wait(0.1), "other"));
         auto body = [](Runner& self) -> Routine {
             // Called before StartRoutine has returned a handle, so the routine must already count
             // as one of its component's for this to reach it.
             self.StopAllRoutines();
             self.Mark("first");
             co_await NextFrame();
             self.Mark("never");
         };
         a.StartRoutine(body(a));
     },
     {"first"},
     {"other", "never"}},

    {"ARoutineThatStopsTheRoutineAwaitingItGoesOn",
     [](Runner& a, Runner& b, auto& handles) {
         auto awaited = [](Runner& self, const RoutineHandle& awaiter) -> Routine {
             co_await NextFrame();
             self.StopRoutine(awaiter);
             self.Mark("b-after-stop");
             co_await NextFrame();
             self.Mark("b-end");
         };
         auto awaiter = [](Runner& self, RoutineHandle h) -> Routine {
             co_await h;
             self.Mark("a-after-b");
         };
         // Order matters: the awaiter copies handles[1], so that must be filled first, while this
         // routine refers to handles[0] and reads it a frame later, once the next line has set it.
         handles[1] = b.StartRoutine(awaited(b, handles[0]));
         handles[0] = a.StartRoutine(awaiter(a, handles[1]));
     },
     {"b-after-stop", "b-end"},
     {"a-after-b"}},

    {"StoppingTheAwaitedRoutineStopsTheAwaiter",
     [](Runner& a, Runner& b, auto&) {
         const RoutineHandle awaited = b.StartRoutine(WaitThenMark(b, Wait(0.1), "b-end"));
         auto awaiter = [](Runner& self, RoutineHandle h) -> Routine {
             co_await h;
             self.Mark("a-after-b");
         };
         a.StartRoutine(awaiter(a, awaited));
         // Both routines are still suspended here and no frame has run, so neither mark can be
         // made and the list of reached marks is empty.
         b.StopRoutine(awaited);
     },
     {},
     {"b-end", "a-after-b"}},
};

class RoutineStops : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, StoppedRoutinesNeverResume) {
    Runner& a = MakeRunner("A");
    Runner& b = MakeRunner("B");
    // Declared outside start because routines keep references into it; it lives until the test
    // body ends, after the last Step.
    std::array<RoutineHandle, 2> handles{};
    GetParam().start(a, b, handles);
    // Twenty frames are about 0.33 s, longer than the longest wait in the cases, 0.1 s, so a
    // routine that was wrongly left running would have made its mark by now.
    Step(20);
    for (const std::string& mark : GetParam().reached) EXPECT_TRUE(a.HasMark(mark) || b.HasMark(mark)) << mark;
    for (const std::string& mark : GetParam().notReached) EXPECT_FALSE(a.HasMark(mark) || b.HasMark(mark)) << mark;
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineStops, ::testing::ValuesIn(kStops),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The frame on which an awaiting routine resumes ----

enum class Awaited { Nested, StartedByTheAwaiter, StartedBeforeTheAwaiter };

struct AwaitCase {
    const char* name;
    Awaited how;
    std::function<WaitAwaiter()> wait;  // the awaited routine's only wait
    uint64_t awaitedEnds;
    // A handle's awaiter goes on in the next routine phase. If the awaited routine ends in the
    // routine phase of frame 7, that is frame 8; if it ends in the physics step of frame 2, that
    // frame's routine phase is still ahead, so 2; if it ends at the end of frame 2, it is 3.
    uint64_t awaiterResumes;
};

void PrintTo(const AwaitCase& c, std::ostream* os) {
    *os << c.name;
}

Routine Awaitee(Runner& r, WaitAwaiter wait) {
    co_await wait;
    r.Mark("awaited-end");
}

// The awaited routine runs as part of this one and on the same runner, so both marks land on r.
Routine NestingAwaiter(Runner& r, std::function<WaitAwaiter()> wait) {
    co_await Awaitee(r, wait());
    r.Mark("resumed");
}

// Starts the awaited routine from within its own first segment, so the awaiter is under way before
// the awaited one. HandleAwaiter covers the opposite order.
Routine StartingAwaiter(Runner& r, Runner& other, std::function<WaitAwaiter()> wait) {
    const RoutineHandle awaited = other.StartRoutine(Awaitee(other, wait()));
    co_await awaited;
    r.Mark("resumed");
}

Routine HandleAwaiter(Runner& r, RoutineHandle awaited) {
    co_await awaited;
    r.Mark("resumed");
}

class AwaitFrames : public RoutineTest, public ::testing::WithParamInterface<AwaitCase> {};

TEST_P(AwaitFrames, ResumeOnTheDocumentedFrame) {
    const AwaitCase& c = GetParam();
    Step();  // frame 1 has run: the waits begin in frame 1
    Runner& a = MakeRunner("A");
    Runner& b = MakeRunner("B");
    switch (c.how) {
        case Awaited::Nested: a.StartRoutine(NestingAwaiter(a, c.wait)); break;
        case Awaited::StartedByTheAwaiter: a.StartRoutine(StartingAwaiter(a, b, c.wait)); break;
        case Awaited::StartedBeforeTheAwaiter:
            // The inner StartRoutine is evaluated first, as an argument, so the awaited routine is
            // already waiting when its awaiter begins.
            a.StartRoutine(HandleAwaiter(a, b.StartRoutine(Awaitee(b, c.wait()))));
            break;
    }
    Step(20);
    // Only the nested form marks "awaited-end" on a; the other two run the awaited routine on b.
    Runner& awaitedOwner = c.how == Awaited::Nested ? a : b;
    EXPECT_EQ(awaitedOwner.FrameOf("awaited-end"), c.awaitedEnds);
    EXPECT_EQ(a.FrameOf("resumed"), c.awaiterResumes);
}

// Wait(0.1) ends in the routine phase of frame 7, NextPhysicsStep after the step of frame 2 (its accumulator
// reaches 0.02 s), EndOfFrame at the end of frame 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwaitFrames,
    ::testing::Values(
        AwaitCase{"NestedGoesOnAtOnce", Awaited::Nested, [] { return Wait(0.1); }, 7, 7},
        AwaitCase{"NestedGoesOnAtOnceAtTheEndOfTheFrame", Awaited::Nested, [] { return EndOfFrame(); }, 2, 2},
        AwaitCase{"HandleResumesInTheNextRoutinePhase", Awaited::StartedByTheAwaiter, [] { return Wait(0.1); }, 7, 8},
        AwaitCase{"HandleResumesInTheNextRoutinePhaseWhateverTheStartOrder", Awaited::StartedBeforeTheAwaiter,
                  [] { return Wait(0.1); }, 7, 8},
        AwaitCase{"HandleEndingInAPhysicsStepResumesInThatFrame", Awaited::StartedByTheAwaiter,
                  [] { return NextPhysicsStep(); }, 2, 2},
        AwaitCase{"HandleEndingAtTheEndOfAFrameResumesInTheNext", Awaited::StartedBeforeTheAwaiter,
                  [] { return EndOfFrame(); }, 2, 3}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::test
