// The frame passes over components whose class has no physics-step, update or late-update hook, and never over one
// that has it: declared in the class itself, in a base, reached through a call to the base's version, or added by a
// subclass that does not declare itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Reflect.h"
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

}  // namespace
}  // namespace engine::test
