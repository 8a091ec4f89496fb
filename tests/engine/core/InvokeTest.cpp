// Delayed calls by member pointer.

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Time.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class Caller : public Component {
public:
    std::vector<std::string> calls;
    // Stores the frame number with the name, so one list comparison checks both order and due
    // frame.
    void Ping() { calls.push_back("Ping@" + std::to_string(Time::FrameCount())); }
    void Pong() { calls.push_back("Pong@" + std::to_string(Time::FrameCount())); }
};

class InvokeTest : public EngineFixture {
protected:
    Caller& c = *engine().CreateObject("C").AddComponent<Caller>();
};

TEST_F(InvokeTest, FireInDueOrderAndSeveralPendingCallsOfOneMethodCoexist) {
    c.Invoke(&Caller::Pong, 0.1f);
    c.Invoke(&Caller::Ping, 0.05f);
    c.Invoke(&Caller::Ping, 0.1f);
    c.Invoke(&Caller::Ping, 0.0f);  // next frame, not now
    EXPECT_TRUE(c.calls.empty());
    Step(6);
    // At about 1/60 s a step, 0.05 s is due in frame 3 and 0.1 s in frame 6, where Pong comes
    // first because it was scheduled first.
    EXPECT_THAT(c.calls, ElementsAre("Ping@1", "Ping@3", "Pong@6", "Ping@6"));
}

TEST_F(InvokeTest, CancelOneMethodOrAll) {
    c.Invoke(&Caller::Ping, 0.1f);
    c.Invoke(&Caller::Ping, 0.2f);
    c.Invoke(&Caller::Pong, 0.1f);
    EXPECT_TRUE(c.IsInvoking(&Caller::Ping));
    // Drops both pending Pings and leaves the Pong.
    c.CancelInvoke(&Caller::Ping);
    EXPECT_FALSE(c.IsInvoking(&Caller::Ping));
    EXPECT_TRUE(c.IsInvoking(&Caller::Pong));
    c.CancelInvoke();
    EXPECT_FALSE(c.IsInvoking());
    // Runs past the longest delay, 0.2 s or 12 frames, so a call that wrongly survived would show.
    Step(20);
    EXPECT_TRUE(c.calls.empty());
}

TEST_F(InvokeTest, SurviveDeactivationAndAreDroppedOnDestroy) {
    c.Invoke(&Caller::Ping, 0.1f);
    c.Object().SetActive(false);
    Step(10);
    // The call still fires on the inactive object.
    EXPECT_EQ(c.calls.size(), 1u);

    Caller& doomed = *engine().CreateObject("D").AddComponent<Caller>();
    doomed.Invoke(&Caller::Ping, 0.1f);
    engine().Destroy(&doomed.Object());
    Step(10);  // nothing fires on the destroyed component, and nothing crashes
    EXPECT_EQ(engine().Invokes().PendingCount(), 0u);
}

TEST_F(InvokeTest, ACallBelongsToItsOwnersHandleNotToItsAddress) {
    SceneObject& host = engine().CreateObject("Host");
    Caller* gone = host.AddComponent<Caller>();
    gone->Invoke(&Caller::Ping, 0.1f);
    gone->InvokeRepeating(&Caller::Pong, 0.0f, 0.05f);
    c.Invoke(&Caller::Ping, 0.2f);
    // Removes just the component, so the host stays and can take the new one.
    engine().Destroy(gone);
    Step();  // destroyed at the end of this frame

    // Made at once, so likely at the freed address and in the freed handle slot (a newer generation).
    Caller& fresh = *host.AddComponent<Caller>();
    EXPECT_FALSE(fresh.IsInvoking());
    EXPECT_FALSE(fresh.IsInvoking(&Caller::Pong));
    fresh.Invoke(&Caller::Pong, 0.5f);
    fresh.CancelInvoke();
    EXPECT_FALSE(fresh.IsInvoking());
    EXPECT_TRUE(c.IsInvoking(&Caller::Ping));
    // Goes past the 30 frames of the cancelled 0.5 s call, and past where the old owner's calls
    // were due.
    Step(40);
    EXPECT_TRUE(fresh.calls.empty());
    // The cancel on fresh left the other caller's 0.2 s call alone, and it lands in frame 12.
    EXPECT_THAT(c.calls, ElementsAre("Ping@12"));
}

TEST_F(InvokeTest, NothingFiresAtTimeScaleZeroAndRepeatingCallsRepeat) {
    Time::SetTimeScale(0);
    c.Invoke(&Caller::Ping, 0.0f);
    // Scaled time stands still, so even a zero delay waits until the scale is back at 1.
    Step(30);
    EXPECT_TRUE(c.calls.empty());
    Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(c.calls.size(), 1u);

    c.calls.clear();
    c.InvokeRepeating(&Caller::Pong, 0.1f, 0.25f);
    Advance(1.0);
    EXPECT_EQ(c.calls.size(), 4u);  // 0.1, 0.35, 0.6, 0.85
}

TEST_F(InvokeTest, CancellingFromInsideACallIsSafe) {
    struct SelfCancel : Component {
        int n = 0;
        void Tick() {
            ++n;
            // Both calls are due in the same frame; the first cancels the second while the
            // scheduler is still firing, so Tick must run just once.
            CancelInvoke();
        }
    };
    auto* s = engine().CreateObject("S").AddComponent<SelfCancel>();
    s->Invoke(&SelfCancel::Tick, 0.1f);
    s->Invoke(&SelfCancel::Tick, 0.1f);
    Step(10);
    EXPECT_EQ(s->n, 1);
}

}  // namespace
}  // namespace engine::test
