// Particle systems: how long they stay alive, stopping, children, Simulate at time scale 0, emission, and the live
// particles the window draws.

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestFixture.h"

namespace engine::test {
namespace {

// Drives particle systems frame by frame and checks their state, clock and live particles. Make
// builds a system with a known duration, lifetime and looping flag; a test then adjusts emission
// if it needs to, starts the system and advances time. Playing, emitting and being alive are
// separate states, since particles may outlast emission. Calls can reach child systems or leave
// them out, and Simulate moves the clock by hand.
class ParticleTest : public RenderTest {
protected:
    ParticleSystem& Make(const char* name, float duration, float lifetime, bool looping,
                         SceneObject* parent = nullptr) {
        SceneObject& o = engine().CreateObject(name, parent);
        o.SetActive(false);  // configured before it wakes, as content would
        auto* ps = o.AddComponent<ParticleSystem>();
        ps->main.duration = duration;
        ps->main.startLifetime = lifetime;
        ps->main.looping = looping;
        // Off, so that activating the object below does not start the system and each test decides
        // when to call Play.
        ps->main.playOnAwake = false;
        o.SetActive(true);
        return *ps;
    }
};

TEST_F(ParticleTest, ANonLoopingSystemLivesForItsDurationPlusTheLastParticlesLifetime) {
    // A particle emitted at the very end of the 1.0 s still lives 0.5 s, so the system is alive
    // until about 1.5 s. The checks fall on either side of both limits: 0.9 s, 1.1 s and 1.6 s.
    ParticleSystem& ps = Make("Splash", 1.0f, 0.5f, false);
    ps.emission.rateOverTime = 20.0f;
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    Advance(0.9);
    EXPECT_TRUE(ps.IsEmitting());
    Advance(0.2);  // 1.1 s: emission over, particles still alive
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_GT(ps.ParticleCount(), 0);
    Advance(0.5);  // 1.6 s
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());
    EXPECT_EQ(ps.PlayCount(), 1);
}

TEST_F(ParticleTest, ALoopingSystemLivesUntilStoppedAndItsParticlesHaveDied) {
    ParticleSystem& ps = Make("Fountain", 1.0f, 0.5f, true);
    ps.Play();
    Advance(10.0);
    EXPECT_TRUE(ps.IsAlive());
    ps.Play();  // playing already: nothing restarts
    EXPECT_EQ(ps.PlayCount(), 1);
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive()) << "particles die out";
    // Longer than the 0.5 s lifetime, so even a particle emitted just before Stop is gone.
    Advance(0.6);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    Advance(0.5);
    // Clearing drops the particles at once, so the system is dead without another frame.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, ChildrenFollowAndSimulateRunsWhileTimeStandsStill) {
    // With a lifetime of zero, no particles prolong the effect and only the 2 s duration counts.
    ParticleSystem& parent = Make("Confetti", 2.0f, 0.0f, false);
    ParticleSystem& child = Make("Sparks", 2.0f, 0.0f, false, &parent.Object());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    parent.Play(false);
    // False leaves the children out, so the child plays on. The parent is then alive only when its
    // children are counted.
    parent.Stop(false);
    EXPECT_TRUE(parent.IsAlive(true)) << "the child keeps the effect alive";
    EXPECT_FALSE(parent.IsAlive(false));

    parent.Simulate(0.0f, true, true);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) {  // one second of frames, advanced by hand in real time
        // The first pass runs before any frame at time scale 0 has stepped and adds nothing; the
        // other 59 add 1/60 s each. That is why 60 passes give 59/60 s. The last argument is false
        // so that the steps add up.
        parent.Simulate(Time::UnscaledDeltaTime(), true, false);
        Step();
    }
    EXPECT_TRUE(child.IsPaused()) << "Simulate leaves the system paused";
    EXPECT_NEAR(child.Time(), 59.0f / 60.0f, 1e-3f);
    Advance(2.0);
    EXPECT_NEAR(child.Time(), 59.0f / 60.0f, 1e-3f) << "a paused system does not run by itself";
    child.Play(false);
    Time::SetTimeScale(1.0f);
    // The child resumes at about 0.98 s of its 2 s, leaving about 1.02 s, so 1.1 s is enough to
    // finish it.
    Advance(1.1);
    EXPECT_FALSE(child.IsAlive(false));
}

TEST_F(ParticleTest, EmitBurstsAndTheCapAddParticles) {
    ParticleSystem& ps = Make("Hit", 1.0f, 1.0f, false);
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 5}, {0.5f, 3}};
    ps.main.maxParticles = 10;
    ps.Emit(4);
    EXPECT_EQ(ps.ParticleCount(), 4);
    ps.Play();
    Step();
    // The 4 emitted by hand plus the 5 of the burst at time 0.
    EXPECT_EQ(ps.ParticleCount(), 9);
    Advance(0.5);
    EXPECT_EQ(ps.ParticleCount(), 10) << "the second burst is capped to 1";
    Advance(0.6);
    // By now about 1.12 s have passed since the first nine appeared, beyond their 1 s life. The
    // particle added at 0.5 s is only about 0.6 s old.
    EXPECT_EQ(ps.ParticleCount(), 1) << "only the capped burst's particle is younger than a second";
}

TEST_F(ParticleTest, ParticlesEmittedByAStoppedSystemStillFlyAndDie) {
    ParticleSystem& ps = Make("Drip", 1.0f, 0.5f, false);
    Step();  // stopped and empty: nothing to advance
    ps.Emit(3);
    EXPECT_FALSE(ps.IsPlaying());
    Advance(0.25);
    ASSERT_EQ(ps.ParticleCount(), 3);
    EXPECT_GT(ps.Particles().front().position.z, 0.5f) << "they fly while the system is stopped";
    // 0.25 s and 0.3 s make 0.55 s, just past the 0.5 s lifetime.
    Advance(0.3);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleTest, PlayOnAwakePlaysOnEveryActivationAndDeactivationClears) {
    LoadScene(R"({"objects": [{"name": "Fx", "active": false, "components": [
        {"type": "ParticleSystem", "main": {"duration": 1, "looping": false}, "trails": {"enabled": true}}]}]})");
    auto& ps = Get<ParticleSystem>("/Fx");
    EXPECT_TRUE(ps.trails.enabled);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Object().SetActive(true);
    EXPECT_TRUE(ps.IsPlaying());
    Advance(0.5);
    ps.Object().SetActive(false);
    EXPECT_FALSE(ps.IsAlive());
    ps.Object().SetActive(true);
    // The scene text does not mention playing on awake, so the default starts the system at each
    // of the two activations.
    EXPECT_EQ(ps.PlayCount(), 2);
}

TEST_F(ParticleTest, LiveParticlesFlyForwardFromWhereTheyWereEmittedAndFadeAndShrink) {
    ParticleSystem& ps = Make("Spray", 1.0f, 1.0f, false);
    ps.main.startSpeed = 2.0f;
    ps.main.startSize = 0.4f;
    ps.main.startColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    // The gradient runs from opaque red to transparent blue. At 0.5 s of a 1 s life each particle
    // is halfway: red, blue and alpha are all 0.5, and size has shrunk from 0.4 to 0.2.
    ps.colorOverLifetime = {true, Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 0.0f}};
    ps.sizeOverLifetime.enabled = true;
    Transform& t = ps.GetTransform();
    t.SetPosition({1.0f, 2.0f, 3.0f});
    t.SetForward({1.0f, 0.0f, 0.0f});
    ps.Emit(20);
    t.SetPosition({50.0f, 0.0f, 0.0f});  // particles fly in the world, not with the emitter
    Advance(0.5);
    const auto particles = ps.Particles();
    ASSERT_EQ(particles.size(), 20u);
    bool spread = false;
    for (const auto& p : particles) {
        const Vec3 travelled = p.position - Vec3(1.0f, 2.0f, 3.0f);
        // Speed 2 for 0.5 s gives 1 unit, measured from the place of emission and not from where
        // the emitter was moved to.
        EXPECT_NEAR(glm::length(travelled), 1.0f, 0.03f);
        EXPECT_GT(travelled.x, std::cos(26.0f * math::Deg2Rad)) << "within the cone around forward";
        spread = spread || std::fabs(travelled.y) > 0.05f || std::fabs(travelled.z) > 0.05f;
        EXPECT_NEAR(p.color.r, 0.5f, 0.03f);
        EXPECT_NEAR(p.color.b, 0.5f, 0.03f);
        EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
        EXPECT_NEAR(p.size, 0.2f, 0.01f);
    }
    EXPECT_TRUE(spread) << "not all on one line";
}

}  // namespace
}  // namespace engine::test
