// The frame passes over components whose class has no physics-step, update or late-update hook, and never over one
// that has it: declared in the class itself, in a base, reached through a call to the base's version, or added by a
// subclass that does not declare itself.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/LifecycleRunner.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// No per-frame hook at all.
class Still : public Component {
    SOAK_COMPONENT(Still)
};

/// A late update only.
class Watcher : public Component {
    SOAK_COMPONENT(Watcher)
protected:
    void OnLateUpdate() override { Calls().push_back("Watcher.late"); }
};

/// Inherits Watcher's late update and adds an update that calls the base's empty one.
class Runner final : public Watcher {
    SOAK_COMPONENT(Runner)
protected:
    void OnUpdate() override {
        Watcher::OnUpdate();
        Calls().push_back("Runner.update");
    }
};

/// Not declared with SOAK_COMPONENT: it must still get the update it adds to Still.
class Stirring final : public Still {
protected:
    void OnUpdate() override { Calls().push_back("Stirring.update"); }
};

}  // namespace

REFLECT_COMPONENT(Still);
REFLECT_COMPONENT(Watcher);
REFLECT_COMPONENT(Runner, REFLECT_BASE(Watcher));

namespace {

TEST(FrameHooksTest, EachClassReportsTheHooksItHas) {
    EXPECT_EQ(Still().FrameHooks(), 0u);
    EXPECT_EQ(Watcher().FrameHooks(), Component::kLateUpdateHook);
    EXPECT_EQ(Runner().FrameHooks(), Component::kUpdateHook | Component::kLateUpdateHook);
    EXPECT_EQ(Stirring().FrameHooks(), Component::kAllFrameHooks);
}

TEST_F(EngineFixture, TheFrameCallsEveryHookAClassHas) {
    Calls().clear();
    SceneObject& o = engine().CreateObject("Mixed");
    o.AddComponent<Still>();
    o.AddComponent<Watcher>();
    o.AddComponent<Runner>();
    o.AddComponent<Stirring>();
    Step(2);
    const std::vector<std::string> frame = {"Runner.update", "Stirring.update", "Watcher.late", "Watcher.late"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(Calls(), twice);
}

/// Records its late updates; `duringLate` runs inside its own.
struct Lamp : Component {
    int id = 0;
    std::vector<int>* lit = nullptr;
    std::function<void()> duringLate;
    void OnLateUpdate() override {
        lit->push_back(id);
        if (duringLate) duringLate();
    }
};

std::vector<int> Ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (auto [from, to] : ranges)
        for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// Idle components are skipped a word of 64 at a time; changes made during the pass must still be seen as a visit of
// every component in turn would see them, also across the compaction that follows destroys.
TEST_F(EngineFixture, APhaseRunsExactlyTheStartedEnabledComponentsAsTheyStandWhenItGetsToThem) {
    std::vector<int> lit;
    std::vector<Lamp*> lamps;
    auto addLamp = [&] {
        Lamp* lamp = engine().CreateObject("Lamp" + std::to_string(lamps.size())).AddComponent<Lamp>();
        lamp->id = static_cast<int>(lamps.size());
        lamp->lit = &lit;
        lamps.push_back(lamp);
    };
    for (int i = 0; i < 70; ++i) addLamp();
    Step();
    for (int i = 10; i < 60; ++i) lamps[i]->SetEnabled(false);
    lamps[66]->SetEnabled(false);
    lamps[0]->duringLate = [&] {
        lamps[30]->SetEnabled(true);  // later in the order: runs in this pass
        lamps[66]->SetEnabled(true);
        lamps[68]->SetEnabled(false);  // later: skipped in this pass
        engine().Destroy(&lamps[5]->Object());
        addLamp();  // new: waits for its start
        lamps[0]->duringLate = nullptr;
    };
    lit.clear();
    Step();
    EXPECT_EQ(lit, Ids({{0, 9}, {30, 30}, {60, 67}, {69, 69}}));

    lit.clear();
    Step();
    EXPECT_EQ(lit, Ids({{0, 4}, {6, 9}, {30, 30}, {60, 67}, {69, 70}}));
}

// The order lists keep the holes of destroyed components until they are a good share of the lists: a pass skips them
// before that, and the components that remain, and those added later, keep their order after it.
TEST_F(EngineFixture, DestroyedComponentsLeaveThePhasesInOrderBeforeAndAfterTheListsAreCompacted) {
    std::vector<int> lit;
    std::vector<Lamp*> lamps;
    for (int i = 0; i < 40; ++i) {
        Lamp* lamp = engine().CreateObject("Lamp").AddComponent<Lamp>();
        lamp->id = i;
        lamp->lit = &lit;
        lamps.push_back(lamp);
    }
    Step();
    const size_t before = engine().Lifecycle().ComponentCount();
    auto destroy = [&](int from, int to) {
        for (int i = from; i <= to; ++i) engine().Destroy(&lamps[i]->Object());
    };
    destroy(3, 4);  // a few holes: kept
    Step();         // destroys at the end of the frame
    lit.clear();
    Step(2);
    EXPECT_EQ(lit, Ids({{0, 2}, {5, 39}, {0, 2}, {5, 39}}));
    EXPECT_EQ(engine().Lifecycle().ComponentCount(), before - 2);

    destroy(10, 29);  // most of the rest: the lists are compacted
    Lamp* late = engine().CreateObject("Late").AddComponent<Lamp>();
    late->id = 40;
    late->lit = &lit;
    Step();
    lit.clear();
    Step(2);
    EXPECT_EQ(lit, Ids({{0, 2}, {5, 9}, {30, 40}, {0, 2}, {5, 9}, {30, 40}}));
    EXPECT_EQ(engine().Lifecycle().ComponentCount(), before - 22 + 1);
}

}  // namespace
}  // namespace engine::test
