// Every place where the engine runs game code catches what that code throws, logs it in one format naming the owner,
// and lets the frame go on.

#include <gmock/gmock.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Reflect.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiInput.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

/// Game code that throws wherever a case wires it in; `throwIt` throws a std::exception or a plain value.
class Thrower final : public Component, public IPointerClickHandler {
    SOAK_COMPONENT(Thrower)
public:
    // Has to be set before Throw runs: calling an empty std::function throws
    // std::bad_function_call, which would be logged with other text.
    std::function<void()> throwIt;
    // Set by the LifecycleCallback case alone; left on, the other cases could also log an OnUpdate
    // line and fail the exact text check.
    bool throwOnUpdate = false;

    void Throw() { throwIt(); }
    void OnPointerClick(PointerEventData&) override { Throw(); }
    void OnTriggerEnter(Collider&) override { Throw(); }
    void OnAnimatorMove() override { Throw(); }

protected:
    void OnUpdate() override {
        if (throwOnUpdate) Throw();
    }
};

/// Counts the frames that reached their late update.
class Witness final : public Component {
public:
    int lateUpdates = 0;

protected:
    void OnLateUpdate() override { ++lateUpdates; }
};

}  // namespace

// Stands between the two unnamed namespace blocks and lists Throw under the name that the
// BoundOperation case passes to CallOperation.
REFLECT_COMPONENT(Thrower, OPERATIONS(Throw));

namespace {

struct ThrowKind {
    const char* name;
    std::function<void()> throwIt;
    const char* logged;  // how the thrown thing reads in the log
};

const ThrowKind kThrowKinds[] = {
    {"StdException", [] { throw std::runtime_error("boom"); }, "boom"},
    {"PlainValue", [] { throw 42; }, "a value of type int"},
};

// Declared ahead because SiteCase takes the fixture by reference while the fixture's parameter
// type contains SiteCase.
class GuardedCallTest;

struct SiteCase {
    const char* name;
    const char* logged;  // the line before " threw: "
    // Either throws inside the call, as raising an event does, or only sets something up that
    // throws during the later steps.
    std::function<void(GuardedCallTest&, Thrower&)> provoke;
};
// Readable names in ctest's list.
void PrintTo(const SiteCase& site, std::ostream* os) {
    *os << site.name;
}
void PrintTo(const ThrowKind& kind, std::ostream* os) {
    *os << kind.name;
}

// Repeats the fixture names as public, because the kSites lambdas are not members and call them
// through a GuardedCallTest reference.
class GuardedCallTest : public EngineFixture, public ::testing::WithParamInterface<std::tuple<SiteCase, ThrowKind>> {
public:
    using EngineFixture::engine;
    using EngineFixture::LoadScene;
    using EngineFixture::Step;

    GuardedCallTest() {
        // The UiHandler scene names Thrower as a component type in its JSON, which needs the type
        // in the registry.
        AddRegistration([](ComponentRegistry& r) { r.Add<Thrower>(); });
        witness = engine().CreateObject("Witness").AddComponent<Witness>();
    }

    Witness* witness = nullptr;
};

// Throws after a suspension, so the exception leaves a resume in a later step and not the
// StartRoutine call. The coroutine keeps only a reference, so the Thrower must outlive it.
Routine ThrowAfterAFrame(Thrower& t) {
    co_await NextFrame();
    t.Throw();
}

// Three rows expect a line without an owner: the bound event listener, the main-thread job and the
// tween that was given no target.
const SiteCase kSites[] = {
    {"LifecycleCallback", "Thrower on /T: OnUpdate", [](GuardedCallTest&, Thrower& t) { t.throwOnUpdate = true; }},
    {"Routine", "Thrower on /T: routine", [](GuardedCallTest&, Thrower& t) { t.StartRoutine(ThrowAfterAFrame(t)); }},
    {"NestedRoutine", "Thrower on /T: routine",
     [](GuardedCallTest&, Thrower& t) {
         // The closure dies when provoke returns while its coroutine is still suspended, so the
         // thrower comes in as a parameter; a capture would be read through the dead closure.
         auto outer = [](Thrower& self) -> Routine { co_await ThrowAfterAFrame(self); };
         t.StartRoutine(outer(t));
     }},
    {"UntilCondition", "Thrower on /T: Until condition",
     [](GuardedCallTest&, Thrower& t) {
         auto waiting = [](Thrower& self) -> Routine {
             auto condition = [&self] {
                 self.Throw();
                 return true;
             };
             co_await Until(condition);
         };
         t.StartRoutine(waiting(t));
     }},
    {"DelayedCall", "Thrower on /T: delayed call Throw",
     [](GuardedCallTest&, Thrower& t) { t.Invoke(&Thrower::Throw, 0.0f); }},
    {"EventMemberHandler", "Thrower on /T: event handler",
     [](GuardedCallTest&, Thrower& t) {
         // Raised and gone before provoke returns, so the EXPECT_NO_THROW around provoke is what
         // notices an exception escaping from Raise.
         Event<> event;
         event.Add(&t, &Thrower::Throw);
         event.Raise();
     }},
    {"EventLambdaHandler", "Thrower on /T: event handler",
     [](GuardedCallTest&, Thrower& t) {
         Event<int> event;
         event.Add(&t, [&t](int) { t.Throw(); });
         event.Raise(1);
     }},
    {"BoundOperation", "Thrower on /T: Throw", [](GuardedCallTest&, Thrower& t) { t.CallOperation("Throw"); }},
    {"BoundEventListener", "bound event listener",
     [](GuardedCallTest&, Thrower& t) {
         BoundEvent event;
         event.AddListener(&t, [&t] { t.Throw(); });
         event.Invoke();
     }},
    {"MainThreadJob", "main-thread job",
     [](GuardedCallTest& f, Thrower& t) { f.engine().MainThread().Post([&t] { t.Throw(); }); }},
    {"TweenSetter", "Thrower on /T: tween setter",
     [](GuardedCallTest&, Thrower& t) {
         // SetTarget supplies the owner for the log; the TweenWithoutTarget row leaves it out and
         // expects just "tween setter".
         Tweens::To<float>([] { return 0.0f; }, [&t](float) { t.Throw(); }, 1.0f, 0.5f).SetTarget(t);
     }},
    {"TweenStartValue", "Thrower on /T: tween start value",
     [](GuardedCallTest&, Thrower& t) {
         Tweens::To<float>(
             [&t] {
                 t.Throw();
                 return 0.0f;
             },
             [](float) {}, 1.0f, 0.5f)
             .SetTarget(t);
     }},
    {"TweenCallback", "Thrower on /T: tween OnStart",
     [](GuardedCallTest&, Thrower& t) {
         Tweens::Value(0.0f, 1.0f, 0.5f, [](float) {}).SetTarget(t).OnStart([&t] { t.Throw(); });
     }},
    {"TweenWithoutTarget", "tween setter",
     [](GuardedCallTest&, Thrower& t) { Tweens::Value(0.0f, 1.0f, 0.5f, [&t](float) { t.Throw(); }); }},
    {"UiHandler", "Thrower on /Canvas/Button: OnPointerClick",
     [](GuardedCallTest& f, Thrower& t) {
         f.LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Thrower"}]}]}]})");
         // This Thrower was made by the scene load, so its throwIt is still empty and is copied
         // over before the tap. Reading t here needs /T to have outlived the load.
         Thrower& button = *f.engine().Find("/Canvas/Button")->GetComponent<Thrower>();
         button.throwIt = t.throwIt;
         UiInput::Tap("/Canvas/Button");
     }},
    {"ContactCallback", "Thrower on /T: OnTriggerEnter",
     [](GuardedCallTest& f, Thrower& t) {
         // Neither object is given a position, so the spheres overlap where they are created. The
         // visitor has no Thrower, so the throw can only come from /T.
         t.Object().AddComponent<SphereCollider>()->isTrigger = true;
         SceneObject& visitor = f.engine().CreateObject("Visitor");
         visitor.AddComponent<SphereCollider>();
         visitor.AddComponent<Rigidbody>()->isKinematic = true;
     }},
    {"AnimatorHook", "Thrower on /T: OnAnimatorMove",
     [](GuardedCallTest&, Thrower& t) {
         // Static because the animator gets a raw pointer and is still stepped after this lambda
         // returns.
         static const std::unique_ptr<AnimatorController> controller =
             AnimatorController::Parse(R"({"layers": [{"states": [{"name": "Idle", "length": 1, "loop": true}]}]})");
         auto* animator = t.Object().AddComponent<Animator>();
         animator->applyRootMotion = true;
         animator->SetRuntimeAnimatorController(controller.get());
     }},
};

// Runs one site with one kind of throw, then six frames. For Routine with PlainValue the line must
// read "Thrower on /T: routine threw: a value of type int".
TEST_P(GuardedCallTest, TheThrowIsLoggedInOneFormatAndTheFrameGoesOn) {
    const auto& [site, kind] = GetParam();
    Thrower& thrower = *engine().CreateObject("T").AddComponent<Thrower>();
    thrower.throwIt = kind.throwIt;

    EXPECT_NO_THROW(site.provoke(*this, thrower));
    EXPECT_NO_THROW(Step(6));
    EXPECT_EQ(witness->lateUpdates, 6);

    const std::string expected = std::string(site.logged) + " threw: " + kind.logged;
    int errors = 0;
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.level != LogLevel::Error) continue;
        ++errors;
        // Every error line must match, so a second error with other wording fails the case too.
        EXPECT_EQ(line.text, expected);
    }
    // At least one and not exactly one, because a site such as OnUpdate may throw again in later
    // frames.
    EXPECT_GE(errors, 1) << "nothing logged; expected: " << expected;
}

INSTANTIATE_TEST_SUITE_P(Sites, GuardedCallTest,
                         ::testing::Combine(::testing::ValuesIn(kSites), ::testing::ValuesIn(kThrowKinds)),
                         [](const auto& p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique, as in Routine_PlainValue.
                             return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

// What becomes of the thrower stays each site's rule: a routine that throws ends, whoever awaited it goes on.
class GuardedRoutineTest : public EngineFixture {};

TEST_F(GuardedRoutineTest, ARoutineAwaitingOneThatThrowsGoesOnAndAThrowingNestedRoutineEndsItsCaller) {
    Thrower& thrower = *engine().CreateObject("T").AddComponent<Thrower>();
    thrower.throwIt = [] { throw std::runtime_error("splash"); };
    std::vector<std::string> marks;
    const RoutineHandle failing = thrower.StartRoutine(ThrowAfterAFrame(thrower));
    // May capture marks, unlike the coroutine lambdas in kSites, because this closure lives in the
    // test body until the steps are over.
    auto awaiting = [&marks](RoutineHandle h) -> Routine {
        co_await h;
        marks.push_back("after the awaited one");
    };
    auto nesting = [&marks](Thrower& t) -> Routine {
        co_await ThrowAfterAFrame(t);
        marks.push_back("after the nested one");
    };
    Witness& other = *engine().CreateObject("Other").AddComponent<Witness>();
    other.StartRoutine(awaiting(failing));
    thrower.StartRoutine(nesting(thrower));

    Step(4);
    EXPECT_THAT(marks, ::testing::ElementsAre("after the awaited one"));
    // One line from the routine that was awaited by handle and one from the nesting routine;
    // passing through the nested call adds no third.
    EXPECT_EQ(log.Count("Thrower on /T: routine threw: splash"), 2);
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine::test
