// A component that creates an object, adds a component to a live object and destroys another object while the
// frame runs: the new ones wake and enable at once and start at the next start phase; the destroyed one goes on to
// the end of the frame. One case per phase it can act in.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/common/EngineFixture.h"
#include "tests/engine/frame/FrameProbe.h"

namespace engine::test {
namespace {

using ::testing::ElementsAreArray;
using Entries = std::vector<std::string>;

enum class Phase { MainThreadJob, PhysicsStep, Update, Routine, LateUpdate, EndOfFrameRoutine };

/// Runs `act` once, in frame 2, in the phase it is told.
class Maker final : public Component {
public:
    Phase phase = Phase::Update;
    std::function<void()> act;
    Engine* engine = nullptr;  ///< whose main-thread queue takes the job

protected:
    void OnStart() override {
        if (phase == Phase::Routine) StartRoutine(ActAfter(NextFrame()));
    }
    void OnPhysicsStep() override { ActIn(Phase::PhysicsStep); }
    void OnUpdate() override {
        if (phase == Phase::MainThreadJob && Time::FrameCount() == 1) engine->MainThread().Post(act);
        if (phase == Phase::EndOfFrameRoutine && Time::FrameCount() == 2) StartRoutine(ActAfter(EndOfFrame()));
        ActIn(Phase::Update);
    }
    void OnLateUpdate() override { ActIn(Phase::LateUpdate); }

private:
    void ActIn(Phase now) {
        if (phase == now && Time::FrameCount() == 2) act();
    }
    Routine ActAfter(WaitAwaiter wait) {
        co_await wait;
        act();
    }
};

struct PhaseCase {
    const char* name;
    Phase phase;
    Entries frame2;
    Entries frame3;
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

const Entries kMade = {"made:Wake", "made:Enable", "added:Wake", "added:Enable"};
const Entries kVictimsEnd = {"victim:Disable", "victim:Destroy"};
const Entries kFirstFullFrame = {"made:Start",  "added:Start",  "made:PhysicsStep", "added:PhysicsStep",
                                 "made:Update", "added:Update", "made:LateUpdate",  "added:LateUpdate"};
const Entries kFullFrame = {"made:PhysicsStep", "added:PhysicsStep", "made:Update",
                            "added:Update",     "made:LateUpdate",   "added:LateUpdate"};

Entries Join(std::initializer_list<Entries> parts) {
    Entries out;
    for (const Entries& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The maker comes before the victim in creation order, so the victim's callbacks of the same phase come after the
// maker acted.
const PhaseCase kCases[] = {
    {"MainThreadJobStartsThemInTheSameFrame", Phase::MainThreadJob,
     Join({kMade,
           {"made:Start", "added:Start", "victim:PhysicsStep", "made:PhysicsStep", "added:PhysicsStep", "victim:Update",
            "made:Update", "added:Update", "victim:LateUpdate", "made:LateUpdate", "added:LateUpdate"},
           kVictimsEnd}),
     kFullFrame},
    {"PhysicsStep", Phase::PhysicsStep,
     Join({kMade, {"victim:PhysicsStep", "victim:Update", "victim:LateUpdate"}, kVictimsEnd}), kFirstFullFrame},
    {"Update", Phase::Update,
     Join({{"victim:PhysicsStep"}, kMade, {"victim:Update", "victim:LateUpdate"}, kVictimsEnd}), kFirstFullFrame},
    {"Routine", Phase::Routine,
     Join({{"victim:PhysicsStep", "victim:Update"}, kMade, {"victim:LateUpdate"}, kVictimsEnd}), kFirstFullFrame},
    {"LateUpdate", Phase::LateUpdate,
     Join({{"victim:PhysicsStep", "victim:Update"}, kMade, {"victim:LateUpdate"}, kVictimsEnd}), kFirstFullFrame},
    {"EndOfFrameRoutineDestroysInThatFrame", Phase::EndOfFrameRoutine,
     Join({{"victim:PhysicsStep", "victim:Update", "victim:LateUpdate"}, kMade, kVictimsEnd}), kFirstFullFrame},
};

class ChangesDuringAPhase : public EngineFixture, public ::testing::WithParamInterface<PhaseCase> {
protected:
    ChangesDuringAPhase() { FrameProbe::journal = &journal; }
    ~ChangesDuringAPhase() override {
        engine().Shutdown();  // the probes write into this test's journal until they are destroyed
        FrameProbe::journal = nullptr;
    }
    /// One frame of exactly one physics step.
    Entries Frame() {
        engine().Step(0.02);
        return journal.Take();
    }
    Journal journal;
};

TEST_P(ChangesDuringAPhase, NewOnesWakeAtOnceAndStartNextTheDestroyedOneEndsTheFrame) {
    auto* maker = engine().CreateObject("Maker").AddComponent<Maker>();
    maker->phase = GetParam().phase;
    maker->engine = &engine();
    maker->act = [this] {
        engine().CreateObject("Made").AddComponent<FrameProbe>("made", true);
        Object("/Host").AddComponent<FrameProbe>("added", true);
        engine().Destroy(&Object("/Victim"));
    };
    engine().CreateObject("Victim").AddComponent<FrameProbe>("victim", true);
    engine().CreateObject("Host");
    Frame();  // frame 1: everything starts

    EXPECT_THAT(Frame(), ElementsAreArray(GetParam().frame2)) << "frame 2";
    EXPECT_THAT(Frame(), ElementsAreArray(GetParam().frame3)) << "frame 3";
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesDuringAPhase, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::test
