// The lifecycle order of components, pinned case by case: which callbacks run, in which order, in which frame.

#include <gmock/gmock.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "tests/common/EngineFixture.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

using ::testing::ElementsAreArray;
using Steps = std::vector<std::vector<std::string>>;  // the journal after the setup, then after each action

struct LifecycleCase {
    const char* name;
    // Builds the objects; returns the actions to run one by one (each followed by taking the journal).
    std::function<std::vector<std::function<void()>>(Engine&, Journal&)> setup;
    // Holds one list more than there are actions, since the first is the journal right after
    // setup.
    Steps expected;
};

// A root "A" with recorders a1, a2 and a child "B" with b1, made as one batch like a loaded scene.
SceneObject& MakeBatch(Engine& e, Journal& j, bool childActive = true) {
    // Nothing wakes while the objects are detached, which lets the whole tree be built before the
    // first callback.
    auto a = e.NewDetachedObject("A");
    a->AddComponent<Recorder>(j, "a1", false);
    a->AddComponent<Recorder>(j, "a2", false);
    auto b = e.NewDetachedObject("B");
    b->AddComponent<Recorder>(j, "b1", false);
    // Set before adoption, so an inactive child does not wake with the batch.
    b->SetActive(childActive);
    // The root goes in first because the child needs it as parent. The last argument is false
    // here, and the waking is left to GoLive; the case that passes true expects its wake without
    // that call.
    SceneObject& root = e.Adopt(std::move(a), *e.Scenes().Active(), nullptr, false);
    e.Adopt(std::move(b), *e.Scenes().Active(), &root, false);
    // Given the root alone; B is reached as its child.
    e.GoLive({&root});
    return root;
}

// Each row reads as setup first, then one inner list per action; an empty list means the action
// must add nothing to the journal.
const LifecycleCase kCases[] = {
    {"SceneBatchWakesAllBeforeAnyEnable",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         MakeBatch(e, j);
         return {[&e] { e.Step(1.0 / 60); }};
     },
     {{"a1:Wake", "a2:Wake", "b1:Wake", "a1:Enable", "a2:Enable", "b1:Enable"}, {"a1:Start", "a2:Start", "b1:Start"}}},

    {"InstantiatedCopyIsConfiguredBeforeItsStart",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         // The object is live at once, so adding the component records Wake and Enable inside
         // setup, while Start waits for the first step and so sees configured set to 1.
         SceneObject& o = e.CreateObject("Copy");
         auto* r = o.AddComponent<Recorder>(j, "c", false);
         r->configured = 1;  // the caller configures after the call returns
         return {[&e] { e.Step(1.0 / 60); }, [&e] { e.Step(1.0 / 60); }};
     },
     {{"c:Wake", "c:Enable"}, {"c:Start(configured)"}, {}}},

    {"ParentDeactivationDisablesChildrenAndReactivationDoesNotWakeAgain",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         // The actions run after setup returns. root and e are references, so capturing them by
         // reference binds to the engine's objects and not to locals of this lambda.
         SceneObject& root = MakeBatch(e, j);
         return {[&e] { e.Step(1.0 / 60); }, [&root] { root.SetActive(false); }, [&root] { root.SetActive(true); },
                 [&e] { e.Step(1.0 / 60); }};
     },
     {{"a1:Wake", "a2:Wake", "b1:Wake", "a1:Enable", "a2:Enable", "b1:Enable"},
      {"a1:Start", "a2:Start", "b1:Start"},
      {"a1:Disable", "a2:Disable", "b1:Disable"},
      {"a1:Enable", "a2:Enable", "b1:Enable"},
      {}}},

    {"ComponentDisableAndReenable",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         SceneObject& o = e.CreateObject("O");
         auto* r = o.AddComponent<Recorder>(j, "r", false);
         // Start runs once: the step after re-enabling adds nothing to the journal.
         return {[&e] { e.Step(1.0 / 60); }, [r] { r->SetEnabled(false); }, [r] { r->SetEnabled(true); },
                 [&e] { e.Step(1.0 / 60); }};
     },
     {{"r:Wake", "r:Enable"}, {"r:Start"}, {"r:Disable"}, {"r:Enable"}, {}}},

    {"DestroyTakesEffectAtTheEndOfTheFrame",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         SceneObject& o = e.CreateObject("O");
         o.AddComponent<Recorder>(j, "r", true);
         // Destroy itself records nothing; the object still gets Update and Late in the next
         // frame, and Disable and Destroy follow them.
         return {[&e] { e.Step(1.0 / 60); }, [&e, &o] { e.Destroy(&o); }, [&e] { e.Step(1.0 / 60); },
                 [&e] { e.Step(1.0 / 60); }};
     },
     {{"r:Wake", "r:Enable"},
      {"r:Start", "r:Update", "r:Late"},
      {},
      {"r:Update", "r:Late", "r:Disable", "r:Destroy"},
      {}}},

    {"DestroyAfterADelayInScaledTime",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         SceneObject& o = e.CreateObject("O");
         o.AddComponent<Recorder>(j, "r", false);
         // 0.5 s is 30 frames of 1/60, so 29 frames must leave the object alive and the thirtieth
         // ends it.
         return {[&e, &o] { e.Destroy(&o, 0.5f); }, [&e] { e.StepFrames(29, 1.0 / 60); },
                 [&e] { e.StepFrames(1, 1.0 / 60); }};
     },
     {{"r:Wake", "r:Enable"}, {}, {"r:Start"}, {"r:Disable", "r:Destroy"}}},

    {"ObjectInactiveAtLoadWakesWhenFirstActivated",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         SceneObject& root = MakeBatch(e, j, /*childActive=*/false);
         // Has to find the child while it is inactive.
         SceneObject* child = root.FindChild("B");
         return {[&e] { e.Step(1.0 / 60); }, [child] { child->SetActive(true); }, [&e] { e.Step(1.0 / 60); }};
     },
     {{"a1:Wake", "a2:Wake", "a1:Enable", "a2:Enable"},
      {"a1:Start", "a2:Start"},
      {"b1:Wake", "b1:Enable"},
      {"b1:Start"}}},

    {"DisabledComponentWakesButIsNotEnabledOrStarted",
     [](Engine& e, Journal& j) -> std::vector<std::function<void()>> {
         auto o = e.NewDetachedObject("O");
         // Disabled while detached, so Wake comes alone, and the later step brings no Start.
         o->AddComponent<Recorder>(j, "r", false)->SetEnabled(false);
         e.Adopt(std::move(o), *e.Scenes().Active(), nullptr, true);
         return {[&e] { e.Step(1.0 / 60); }};
     },
     {{"r:Wake"}, {}}},
};

class LifecycleOrder : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {};

// Takes the journal once after setup and once after each action, so entries are charged to the
// step that caused them.
TEST_P(LifecycleOrder, MatchesTheDocumentedOrder) {
    Journal journal;
    const LifecycleCase& c = GetParam();
    auto actions = c.setup(engine(), journal);
    Steps got;
    got.push_back(journal.Take());
    for (auto& action : actions) {
        action();
        got.push_back(journal.Take());
    }
    // Stops here on a mismatch, as the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_THAT(got[i], ElementsAreArray(c.expected[i])) << "step " << i;
    engine().Shutdown();  // the recorders write into this test's journal until they are destroyed
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A scene change destroys the old scene's objects and keeps the one marked to survive.
TEST_F(EngineFixture, SceneChangeKeepsTheSurvivingObject) {
    Journal j;
    Scene& first = engine().Scenes().CreateScene("First");
    SceneObject& kept = engine().CreateObject("Kept");
    kept.AddComponent<Recorder>(j, "kept", false);
    kept.KeepAcrossSceneLoads();
    engine().CreateObject("Gone").AddComponent<Recorder>(j, "gone", false);
    Step();
    // Throws away what setup and the first frame recorded, leaving just the scene change to
    // compare.
    j.Take();
    engine().Scenes().LoadFromText("Second", R"({"objects": [{"name": "New"}]})", LoadSceneMode::Single);
    // No entry from kept: the surviving object is neither disabled nor woken again.
    EXPECT_THAT(j.Take(), ElementsAreArray({"gone:Disable", "gone:Destroy"}));
    EXPECT_EQ(engine().Scenes().FindLoaded("First"), nullptr);
    EXPECT_NE(engine().Find("Kept"), nullptr);
    EXPECT_NE(engine().Find("New"), nullptr);
    (void)first;
    // The recorder on Kept still writes into j, a local that dies before the fixture does.
    engine().Shutdown();
}

// A callback that throws is logged; the frame goes on for everyone else.
class Thrower : public Component {
protected:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(EngineFixture, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Journal j;
    SceneObject& o = engine().CreateObject("Bad");
    o.AddComponent<Thrower>();
    engine().CreateObject("Good").AddComponent<Recorder>(j, "good", true);
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Thrower on /Bad: OnUpdate threw: boom"));
    // Start and the first Update share a frame, so two steps give two updates.
    EXPECT_EQ(std::count(j.entries.begin(), j.entries.end(), "good:Update"), 2);
    engine().Shutdown();
}

}  // namespace
}  // namespace engine::test
