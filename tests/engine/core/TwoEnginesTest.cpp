// Two engines side by side: each runs its own components, routines and delayed calls, whichever is current, and
// either may be destroyed first without leaving the current-engine pointer on a dead engine.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// The engine the test is stepping right now: component code must only ever run inside its own engine's frame.
const Engine* g_stepping = nullptr;

struct Counts {
    int updates = 0;
    int routineResumes = 0;
    int delayedCalls = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

/// Counts its updates, the resumes of a routine waiting in scaled time and the firings of a repeating delayed call,
/// and notes any of them that ran outside its own engine's frame.
class Tally final : public Component {
public:
    Counts counts;
    bool ranElsewhere = false;

    void Tick() {
        Check();
        ++counts.delayedCalls;
    }

protected:
    void OnStart() override {
        InvokeRepeating(&Tally::Tick, 0.04f, 0.07f);
        StartRoutine(Pulse());
    }
    void OnUpdate() override {
        Check();
        ++counts.updates;
    }

private:
    Routine Pulse() {
        for (;;) {
            co_await Wait(0.09);
            Check();
            ++counts.routineResumes;
        }
    }
    void Check() {
        if (g_stepping != &GetEngine()) ranElsewhere = true;
    }
};

std::unique_ptr<Engine> MakeEngine() {
    EngineOptions options;
    options.contentDir = ProjectContentDir();
    options.inMemoryStore = true;
    return std::make_unique<Engine>(options);
}

void StepOn(Engine& engine, int frames) {
    g_stepping = &engine;
    engine.StepFrames(frames);
    g_stepping = nullptr;
}

/// What a tally counts in `frames` frames of an engine that is alone.
Counts RunAlone(int frames) {
    std::unique_ptr<Engine> engine = MakeEngine();
    Tally& tally = *engine->CreateObject("Tally").AddComponent<Tally>();
    StepOn(*engine, frames);
    return tally.counts;
}

struct DestroyOrder {
    const char* name;
    bool olderFirst;
};

class TwoEnginesTest : public ::testing::TestWithParam<DestroyOrder> {
protected:
    TwoEnginesTest() { Log::SetConsoleEnabled(false); }
    ~TwoEnginesTest() override { Log::SetConsoleEnabled(true); }
    LogCapture log;
};

TEST_P(TwoEnginesTest, EachRunsItsOwnComponentsAndEitherMayDieFirst) {
    const Counts aloneFor60 = RunAlone(60);
    const Counts aloneFor30 = RunAlone(30);
    const Counts aloneFor40 = RunAlone(40);
    const Counts aloneFor70 = RunAlone(70);
    ASSERT_EQ(Engine::CurrentOrNull(), nullptr);

    std::unique_ptr<Engine> older = MakeEngine();
    std::unique_ptr<Engine> newer = MakeEngine();
    EXPECT_EQ(&Engine::Current(), newer.get());
    Tally& olderTally = *older->CreateObject("Tally").AddComponent<Tally>();
    Tally& newerTally = *newer->CreateObject("Tally").AddComponent<Tally>();

    // Stepped alternately at different rates: the older (not current) one runs twice as many frames.
    for (int i = 0; i < 30; ++i) {
        StepOn(*older, 2);
        StepOn(*newer, 1);
    }
    EXPECT_EQ(olderTally.counts, aloneFor60);
    EXPECT_EQ(newerTally.counts, aloneFor30);
    EXPECT_FALSE(olderTally.ranElsewhere);
    EXPECT_FALSE(newerTally.ranElsewhere);

    const bool olderFirst = GetParam().olderFirst;
    std::unique_ptr<Engine>& survivor = olderFirst ? newer : older;
    Tally& survivorTally = olderFirst ? newerTally : olderTally;
    (olderFirst ? older : newer).reset();
    EXPECT_EQ(&Engine::Current(), survivor.get());
    StepOn(*survivor, 10);  // its objects, routines and delayed calls go on as if it had been alone all along
    EXPECT_EQ(survivorTally.counts, olderFirst ? aloneFor40 : aloneFor70);
    EXPECT_FALSE(survivorTally.ranElsewhere);

    survivor.reset();
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoEnginesTest,
                         ::testing::Values(DestroyOrder{"OlderFirst", true}, DestroyOrder{"NewerFirst", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::test
