// One whole frame across the engine, recorded by one journal: the order Engine.h states, phase by phase.

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "tests/common/EngineFixture.h"
#include "tests/engine/frame/FrameProbe.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

/// A scene to load during the frame, and a controller whose clip calls Note at 0.02 s.
struct FrameContent {
    FrameContent() {
        dir.Write("scenes/build.json", R"({ "scenes": ["Next"] })");
        dir.Write("scenes/Next.json", R"({ "objects": [
            { "name": "Next", "components": [ { "type": "FrameProbe", "label": "next" } ] } ] })");
        dir.Write("assets/controllers/probe.json", R"({
            "clips": [ { "name": "Dance", "length": 1, "loop": true,
                         "events": [ { "time": 0.02, "operation": "Note", "argument": "AnimationEvent" } ] } ],
            "layers": [ { "states": [ { "name": "Dance", "clip": "Dance" } ] } ] })");
    }
    TempDir dir;
};

class FrameOrderTest : protected FrameContent, public EngineFixture {
protected:
    FrameOrderTest() : EngineFixture(FixtureOptions{.contentDir = dir.Path()}) {
        AddRegistration([](ComponentRegistry& registry) { registry.Add<FrameProbe>(); });
        FrameProbe::journal = &journal;
    }
    ~FrameOrderTest() override {
        engine().Shutdown();  // the probes write into this test's journal until they are destroyed
        FrameProbe::journal = nullptr;
    }
    Journal journal;
};

Routine AfterEachPhysicsStep(FrameProbe& p) {
    co_await NextPhysicsStep();
    p.Note("AfterPhysicsStep");
    co_await NextPhysicsStep();
    p.Note("AfterPhysicsStep");
}

Routine AfterWait(FrameProbe& p, WaitAwaiter wait, std::string note) {
    co_await wait;
    p.Note(note);
}

// A frame of 0.04 s runs two fixed steps of 0.02 s. A kinematic ball sits inside a trigger zone: the first step
// finds the overlap (enter), the second keeps it (stay).
TEST_F(FrameOrderTest, EveryPhaseRunsInTheDocumentedOrder) {
    LoadScene(R"({ "objects": [
        { "name": "Main", "components": [ { "type": "FrameProbe", "label": "main", "frames": true } ] },
        { "name": "Zone", "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                                          { "type": "FrameProbe", "label": "zone" } ] },
        { "name": "Ball", "components": [ { "type": "SphereCollider", "radius": 0.25 },
                                          { "type": "Rigidbody", "isKinematic": true } ] },
        { "name": "Dancer", "components": [ { "type": "Animator", "controller": "controller:probe" },
                                            { "type": "FrameProbe", "label": "dancer" } ] },
        { "name": "Doomed", "components": [ { "type": "FrameProbe", "label": "doomed" } ] } ] })");
    FrameProbe& main = Get<FrameProbe>("/Main");
    journal.Take();

    // Everything below is due in the next frame.
    engine().MainThread().Post([&main] { main.Note("MainThreadJob"); });
    main.StartRoutine(AfterEachPhysicsStep(main));
    main.StartRoutine(AfterWait(main, NextFrame(), "NextFrameRoutine"));
    main.StartRoutine(AfterWait(main, EndOfFrame(), "EndOfFrameRoutine"));
    main.Invoke(&FrameProbe::Ping, 0.0f);
    Tween tween = Tweens::Value(0.0f, 1.0f, 1.0f, [&main](float) { main.Note("TweenUpdate"); });
    engine().Destroy(&Object("/Doomed"));
    engine().Scenes().Load("Next", LoadSceneMode::Additive);

    engine().Step(0.04);
    EXPECT_THAT(journal.Take(),
                ElementsAre("main:MainThreadJob",                                              // 1
                            "main:Start",                                                      // 2
                            "main:PhysicsStep", "zone:TriggerEnter", "main:AfterPhysicsStep",  // 3, step 1
                            "main:PhysicsStep", "zone:TriggerStay", "main:AfterPhysicsStep",   // 3, step 2
                            "main:Update",                                                     // 4
                            "main:NextFrameRoutine", "main:Ping",                              // 5
                            "main:TweenUpdate", "dancer:AnimationEvent",                       // 6
                            "main:LateUpdate",                                                 // 7
                            "main:EndOfFrameRoutine", "doomed:Disable", "doomed:Destroy",      // 8
                            "next:Wake", "next:Enable"));
    tween.Kill();
}

}  // namespace
}  // namespace engine::test
