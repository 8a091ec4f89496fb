// Handles that read empty after destruction, singletons across scene changes, and multicast events.

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Service : public Component {
public:
    static inline Ref<Service> Instance;

protected:
    void OnWake() override {
        if (!Instance) {
            Instance = SelfRef<Service>();
            KeepAcrossSceneLoads();
        } else {
            Destroy(&Object());
        }
    }
};

class PerScene : public Component {
public:
    static inline Ref<PerScene> Instance;

protected:
    void OnWake() override { Instance = SelfRef<PerScene>(); }
};

TEST_F(EngineFixture, AHandleToADestroyedObjectReadsEmpty) {
    SceneObject& o = engine().CreateObject("O");
    Ref<SceneObject> ref(o);
    Ref<Transform> t(o.GetTransform());
    engine().Destroy(&o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    EXPECT_EQ(ref, nullptr);
    // A new object in the freed slot does not revive the old handle.
    SceneObject& other = engine().CreateObject("Other");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.Get(), &other);
}

TEST_F(EngineFixture, SingletonEmptyOrDestroyedTestWorksAcrossSceneChanges) {
    Service::Instance.Reset();
    PerScene::Instance.Reset();
    const char* scene = R"({"objects": []})";
    engine().Scenes().LoadFromText("One", scene, LoadSceneMode::Single);
    engine().CreateObject("Svc").AddComponent<Service>();
    engine().CreateObject("Mgr").AddComponent<PerScene>();
    Service* first = Service::Instance.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(PerScene::Instance);

    engine().Scenes().LoadFromText("Two", scene, LoadSceneMode::Single);
    EXPECT_FALSE(PerScene::Instance);                      // died with its scene: the field reads empty, never dangles
    engine().CreateObject("Svc").AddComponent<Service>();  // a later copy destroys itself
    Step();
    EXPECT_EQ(Service::Instance.Get(), first);
    EXPECT_EQ(engine().FindObjectsOfType<Service>().size(), 1u);
    Service::Instance.Reset();
}

struct Listener : Component {
    std::vector<std::string>* out = nullptr;
    std::string name;
    void OnHit(int n) { out->push_back(name + std::to_string(n)); }
};

TEST_F(EngineFixture, EventRegistrationRules) {
    Event<int> hit;
    std::vector<std::string> got;
    auto* a = engine().CreateObject("A").AddComponent<Listener>();
    auto* b = engine().CreateObject("B").AddComponent<Listener>();
    a->out = b->out = &got;
    a->name = "a";
    b->name = "b";

    hit.Raise(0);  // nobody listens: nothing happens
    hit.Add(a, &Listener::OnHit);
    hit.Add(b, &Listener::OnHit);
    hit.Add(a, &Listener::OnHit);  // duplicates are allowed
    hit.Raise(1);
    EXPECT_THAT(got, ElementsAre("a1", "b1", "a1"));

    got.clear();
    hit.Remove(a, &Listener::OnHit);  // drops the most recent equal registration
    hit.Remove(a, &Listener::OnHit);
    hit.Remove(a, &Listener::OnHit);  // none left: a no-op
    hit.Raise(2);
    EXPECT_THAT(got, ElementsAre("b2"));

    // A handler that removes another during a raise: the removed one is skipped; an added one waits for the next raise.
    got.clear();
    hit.Add(this, [&](int n) {
        got.push_back("x" + std::to_string(n));
        hit.Remove(b, &Listener::OnHit);
        hit.Add(a, &Listener::OnHit);
    });
    hit.Add(b, &Listener::OnHit);
    hit.Raise(3);
    EXPECT_THAT(got, ElementsAre("b3", "x3"));

    // A destroyed owner's handler is skipped rather than called on freed memory.
    got.clear();
    hit.RemoveAll(this);
    engine().Destroy(&a->Object());
    Step();
    hit.Raise(4);
    EXPECT_THAT(got, ElementsAre("b4"));
}

TEST_F(EngineFixture, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Event<> e;
    int ran = 0;
    e.Add(this, [] { throw std::runtime_error("leak"); });
    e.Add(this, [&] { ++ran; });
    e.Raise();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "leak"));
}

}  // namespace
}  // namespace engine::test
