// The cover player: running to the cover (straight and on the nav mesh), taking cover, leaning out and back with
// its timings, and the two deaths.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/cover/EnemyVisionSystem.h"
#include "tests/game/cover/player/PlayerFixture.h"

namespace game::test {
namespace {

// The length of one test frame. States change only on frames, so the timing checks allow one or
// two of these as slack.
constexpr float kFrame = 1.0f / 60.0f;

// Leaves out the height, so that a difference in Y does not count as distance from the cover.
float Horizontal(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class PlayerCoverControllerTest : public PlayerFixture {
protected:
    engine::Vec3 CoverPosition() { return Object("/Cover").GetTransform().Position(); }

    /// In cover with input on, ready for a press.
    void ReachCover(const PlayerSceneOptions& o = {}) {
        // The order matters: the scene has to exist before its cover can be handed to the player,
        // and input comes on only when the run has ended in cover.
        Load(o);
        GiveCover();
        ASSERT_TRUE(RunUntilInCover());
    }
    // Sets the begin and the held flag together, as on the first frame of a press, while Release
    // sets only the end flag. Both need a Step afterwards for the controller to act on them.
    void Press() {
        Controller().shootBegin = true;
        Controller().shootPressed = true;
    }
    void Release() { Controller().shootEnded = true; }
};

// Checked straight after loading and before any cover is given, so these values come from enabling
// the player alone.
TEST_F(PlayerCoverControllerTest, EnableStartsARunWithInputOffAndTheCameraOnTheAnchor) {
    Load();
    EXPECT_EQ(State(), animationStates::Run);
    EXPECT_FALSE(Controller().canReceiveInput);
    EXPECT_FALSE(Controller().IsDead());
    EXPECT_EQ(Follow().Anchor(), &Object("/Player/Anchor").GetTransform());
    EXPECT_FALSE(Get<engine::Rigidbody>("/Player").isKinematic);
}

TEST_F(PlayerCoverControllerTest, RunsStraightToTheCoverAndTakesCover) {
    // Facing away to the side: the player turns (about Y only) and runs along its forward axis.
    Load({.startYaw = -90.0f});
    GiveCover();
    Step();
    EXPECT_TRUE(Follow().Enabled()) << "the follow camera shows the run";
    EXPECT_FLOAT_EQ(Get<engine::Animator>("/Player").GetFloat("Running Speed"), 1.0f) << "3.5 / 3.5";

    const double seconds = SecondsUntil([&] { return State() == animationStates::CoverIdle; });
    ASSERT_GT(seconds, 0.0);
    // 5 units at 3.5 per second take about 1.43 s. The 0.1 s of slack takes in the initial turn
    // and the run ending a little short of the point, within the stopping distance.
    EXPECT_NEAR(seconds, 5.0 / 3.5, 0.1);
    EXPECT_LE(Horizontal(PlayerT().Position(), CoverPosition()), Controller().stoppingDistance + 0.01f);
    EXPECT_NEAR(PlayerT().EulerAngles().y, 90.0f, 0.5f) << "the cover point's rotation is copied";
    EXPECT_NEAR(PlayerT().Position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(Controller().canReceiveInput);
    EXPECT_FALSE(Follow().Enabled()) << "the cover cameras take over";

    // It stays: no more running once in cover.
    const engine::Vec3 at = PlayerT().Position();
    Advance(0.5);
    EXPECT_EQ(PlayerT().Position(), at);
}

TEST_F(PlayerCoverControllerTest, NoCoverPointMeansNoRunAndTheSamePointIsIgnored) {
    Load();
    const engine::Vec3 at = PlayerT().Position();
    Advance(0.5);
    EXPECT_EQ(PlayerT().Position(), at) << "nothing to run to yet";

    GiveCover();
    ASSERT_TRUE(RunUntilInCover());
    // The same point again, but with the other side. The point is rejected with a log line and
    // must not switch input off or start a new run, yet the side factor of -1 is still taken over.
    Controller().NewCover(nullptr, &Object("/Cover").GetTransform(), &Object("/Enemy").GetTransform(), -1);
    EXPECT_TRUE(log.Contains("Cover position is same "));
    EXPECT_TRUE(Controller().canReceiveInput) << "input and point stay";
    EXPECT_FLOAT_EQ(Controller().coverMovementFactor, -1.0f) << "the side still applies";
}

TEST_F(PlayerCoverControllerTest, RunsAlongTheNavMeshAroundAnObstacle) {
    PlayerSceneOptions o;
    o.controllerFields = R"(, "usingNavMesh": true, "agent": "@/Player:NavMeshAgent")";
    // The agent's own speed of 1 differs from the running speed, so reading 3.5 later shows that
    // the controller overwrote it.
    o.playerComponents = R"(, {"type": "NavMeshAgent", "speed": 1})";
    // The floor box is 1 high and centred at -0.5, so its top lies at y = 0. The crate is 3 wide
    // around x = 0 and blocks the way from -1.5 to 1.5.
    o.objects = R"(,
      {"name": "Ground", "components": [{"type": "NavMeshSurface"}], "children": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]}]},
      {"name": "Crate", "transform": {"position": [0, 1, 2.5]},
       "components": [{"type": "NavMeshBox", "size": [3, 2, 1], "area": "NotWalkable"}]},
      {"name": "Cover2", "transform": {"position": [4, 0, 8]}})";
    Load(o);
    auto& agent = Get<engine::NavMeshAgent>("/Player");
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_FLOAT_EQ(agent.speed, 3.5f) << "the running speed";
    EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.2f);
    GiveCover();

    float widest = 0.0f;
    const double seconds = SecondsUntil(
        [&] {
            // The condition runs again and again during the wait, so it also records how far to
            // the side the player gets. Passing the crate means coming close to 1.5.
            widest = std::max(widest, std::fabs(PlayerT().Position().x));
            return State() == animationStates::CoverIdle;
        },
        6.0);
    ASSERT_GT(seconds, 0.0);
    EXPECT_GT(widest, 1.4f) << "went round the crate";
    EXPECT_LE(Horizontal(PlayerT().Position(), CoverPosition()), 0.25f);
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_TRUE(Controller().canReceiveInput);

    // On the nav mesh the body's rotation is frozen 0.3 s after taking cover.
    auto& body = Get<engine::Rigidbody>("/Player");
    // Still free on arrival; the wait that follows measures the delay from this moment.
    EXPECT_FALSE(engine::HasFlags(body.constraints, engine::RigidbodyConstraints::FreezeRotation));
    const double frozen =
        SecondsUntil([&] { return engine::HasFlags(body.constraints, engine::RigidbodyConstraints::FreezeRotation); });
    EXPECT_NEAR(frozen, 0.3, 2 * kFrame);

    // The next run releases the rotation (position X/Z and rotation X/Z stay frozen) and heads for the new point.
    Controller().NewCover(nullptr, &Object("/Cover2").GetTransform(), &Object("/Enemy").GetTransform(), 1);
    // The test starts the run itself after handing over the new point.
    Animation().ChangeState(animationStates::Run);
    Step();
    using C = engine::RigidbodyConstraints;
    // Compares the whole set, so the body must be free to turn about Y and to move along Y, and
    // nothing else may have stayed frozen.
    EXPECT_EQ(body.constraints, C::FreezePositionX | C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationZ);
    EXPECT_FALSE(agent.IsStopped());
    EXPECT_GT(SecondsUntil([&] { return State() == animationStates::CoverIdle; }, 4.0), 0.0);
    EXPECT_LE(Horizontal(PlayerT().Position(), Object("/Cover2").GetTransform().Position()), 0.25f);
}

TEST_F(PlayerCoverControllerTest, APressLeansOutExposesAfterAFifthOfASecondAndFires) {
    ReachCover();
    // Position and right axis are taken before the press, since leaning out moves the player 0.75
    // along that axis.
    const engine::Vec3 coverAt = PlayerT().Position();
    const engine::Vec3 right = PlayerT().Right();
    Press();
    Step();
    EXPECT_TRUE(Controller().firstInputInitiated);
    EXPECT_EQ(State(), animationStates::Shoot) << "the first frame of holding shoots";
    EXPECT_FALSE(Controller().ExposePositionToEnemies());
    EXPECT_FALSE(Weapon().InFiringPosition);

    Advance(0.06);
    const engine::Vec3 leaned = coverAt + right * 0.75f;
    EXPECT_NEAR(Horizontal(PlayerT().Position(), leaned), 0.0f, 0.05f) << "lean done in 0.05 s";

    const double exposedAfter = SecondsUntil([&] { return Controller().ExposePositionToEnemies(); });
    // The wait began after one step and 0.06 s, so both are added back to get the time since the
    // press, which must be close to 0.2 s.
    EXPECT_NEAR(exposedAfter + 0.06 + kFrame, 0.2, 2 * kFrame);
    EXPECT_TRUE(Weapon().InFiringPosition) << "firing starts with the exposure";

    // Exposed for 5 frame times, then hidden again while still firing.
    const double hiddenAfter = SecondsUntil([&] { return !Controller().ExposePositionToEnemies(); });
    // Five frames are about 0.08 s. The exposure ends on its own while the button is still held,
    // and firing goes on without it.
    EXPECT_NEAR(hiddenAfter, 5 * kFrame, 1.5 * kFrame);
    EXPECT_TRUE(Weapon().InFiringPosition);

    Release();
    Step();
    EXPECT_EQ(State(), animationStates::CoverIdle);
    EXPECT_FALSE(Weapon().InFiringPosition);
    EXPECT_FALSE(Controller().firstInputInitiated);
    EXPECT_TRUE(Controller().canReceiveInput) << "the target lives";
    Advance(0.06);
    EXPECT_NEAR(Horizontal(PlayerT().Position(), coverAt), 0.0f, 0.01f) << "back in 0.05 s";
}

// The press lasts seven frames, about 0.12 s, which is less than the 0.2 s needed before the
// player is exposed and fires.
TEST_F(PlayerCoverControllerTest, AShortTapNeitherExposesNorFires) {
    ReachCover();
    Press();
    Step();
    // Collected over all frames, because an exposure lasts only about five of them and could be
    // over before a single check at the end.
    bool exposed = false;
    bool fired = false;
    for (int frame = 0; frame < 6; ++frame) {  // 0.1 s
        Step();
        exposed = exposed || Controller().ExposePositionToEnemies();
        fired = fired || Weapon().InFiringPosition;
    }
    Release();
    // Half a second more, well past the 0.2 s mark, so an exposure that the release had failed to
    // cancel would show up here.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        exposed = exposed || Controller().ExposePositionToEnemies();
        fired = fired || Weapon().InFiringPosition;
    }
    EXPECT_FALSE(exposed);
    EXPECT_FALSE(fired);
    EXPECT_EQ(State(), animationStates::CoverIdle);
}

TEST_F(PlayerCoverControllerTest, ReleaseSmilesOnHalfTheReturnsAndClearsWhatTheTargetSaw) {
    struct Case {
        float draw;
        int expression;
    };
    // The two draws lie on either side of one half: 0.2 gives the smile, expression 1, and 0.7
    // gives expression 0.
    for (const Case c : {Case{0.2f, 1}, Case{0.7f, 0}}) {
        SCOPED_TRACE(c.draw);
        Restart(false);
        ReachCover();
        Press();
        Step(3);
        auto& sight = Get<EnemyVisionSystem>("/Enemy");
        // Set by hand, so that only the release can explain the cleared value.
        sight.playerIsVisible = true;
        // Scripted right before the release, so that no earlier draw uses the value up.
        engine::Random::Script({c.draw});
        Release();
        Step();
        EXPECT_EQ(Get<engine::Animator>("/Player").GetInteger("Expression"), c.expression);
        EXPECT_FALSE(sight.playerIsVisible);
    }
}

// The return to cover is the same as with a living target; only handing input back depends on the
// target being alive.
TEST_F(PlayerCoverControllerTest, ReleaseLeavesInputOffWhenTheTargetIsDead) {
    ReachCover();
    Get<EnemyCoverController>("/Enemy").isDead = true;
    Press();
    Step(3);
    Release();
    Step();
    EXPECT_EQ(State(), animationStates::CoverIdle);
    EXPECT_FALSE(Controller().canReceiveInput) << "input comes back with the next target or cover";
}

TEST_F(PlayerCoverControllerTest, InputIsIgnoredWhileRunning) {
    Load();
    GiveCover();
    // Five frames are about 0.08 s of a run of well over a second, so the press falls in the
    // middle of it.
    Step(5);
    Press();
    Step();
    EXPECT_EQ(State(), animationStates::Run);
    EXPECT_FALSE(Controller().firstInputInitiated);
}

TEST_F(PlayerCoverControllerTest, DeathAgainstAnArmedEnemyFallsAndFailsAfterFiveSeconds) {
    ReachCover();
    Press();
    Step(3);
    // The damage takes effect within the call: every check up to the chaser runs without another
    // frame.
    Stats().RecieveDamage(100.0f);
    EXPECT_TRUE(Controller().IsDead());
    EXPECT_EQ(State(), animationStates::Death);
    EXPECT_FALSE(Get<engine::CapsuleCollider>("/Player").Enabled());
    EXPECT_TRUE(Get<engine::Rigidbody>("/Player").isKinematic);
    EXPECT_FALSE(Weapon().InFiringPosition);
    EXPECT_EQ(Controller().Chaser(), nullptr);

    // The scene has no UIManager, so this log line marks the moment at which the level-failed
    // panel would have opened.
    const char* failed = "no UIManager in the registry; the level-failed panel cannot open";
    const double seconds = SecondsUntil([&] { return log.Contains(failed); }, 7.0);
    EXPECT_NEAR(seconds, 5.0, 2 * kFrame);
    // Against an armed enemy the death plays at normal speed and makes no chaser, unlike the
    // flight from a seeker.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PlayerCoverControllerTest, DeathAgainstASeekerFleesInSlowMotionAndTheChaserGoesWithTheRestart) {
    ReachCover({.enemyArmed = false});
    // Fetched while the player is still at the scene root, because moving it under another object
    // changes its path.
    PlayerCoverController& controller = Controller();
    PlayerAnimationController& animation = Animation();
    PlayerStats& stats = Stats();
    engine::Transform& body = PlayerT();
    // The character stands in an offset container, so its local and world positions differ.
    engine::SceneObject& players = engine::Engine::Current().CreateObject("Players");
    players.GetTransform().SetPosition(engine::Vec3(10, 0, 0));
    body.SetParent(&players.GetTransform(), true);

    controller.shootBegin = controller.shootPressed = true;
    Step(3);
    controller.shootEnded = true;
    Step(3);
    animation.ChangeState(animationStates::Shoot);  // caught while leaning out
    // Taken just before the damage: the flee point and the distance run are both measured from
    // here.
    const engine::Vec3 at = body.Position();
    const engine::Vec3 forward = body.Forward();
    stats.RecieveDamage(100.0f);

    ASSERT_TRUE(controller.IsDead());
    EXPECT_EQ(animation.currentState, animationStates::Run);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.4f);
    EXPECT_EQ(Follow().ActiveMotorIndex(), 1);
    engine::SceneObject* chaser = controller.Chaser();
    ASSERT_NE(chaser, nullptr);
    EXPECT_EQ(chaser->Name(), "Chaser");
    EXPECT_LT(engine::math::Distance(chaser->GetTransform().Position(), at - forward * 100.0f), 1e-3f)
        << "100 units behind the player, in world space";
    EXPECT_EQ(controller.AssignedCoverTarget(), &chaser->GetTransform());

    // 2 s (scaled) of running away toward the chaser point; the level fails after 1.5 s.
    const char* failed = "no UIManager in the registry; the level-failed panel cannot open";
    const double seconds = SecondsUntil([&] { return log.Contains(failed); }, 5.0);
    EXPECT_NEAR(seconds, 1.5, 2 * kFrame);
    // This brings the time since the death to about 2.5 s, past the 2 s of running, so the
    // distance read next is final. The further second below confirms that it no longer grows.
    AdvanceScaled(1.0);
    // It turns round (500 degrees per second) while running, so it gets less than 3.5 x 2 units behind.
    const float fled = Horizontal(body.Position(), at);
    EXPECT_GT(fled, 4.0f);
    EXPECT_LT(fled, 7.0f);
    EXPECT_LT(engine::math::Dot(body.Position() - at, forward), -4.0f) << "away from the enemy";
    AdvanceScaled(1.0);
    EXPECT_NEAR(Horizontal(body.Position(), at), fled, 1e-3f) << "the run-away lasts 2 s";

    // The level's reset restarts the controller: the flee point goes with it.
    controller.SetEnabled(false);
    controller.SetEnabled(true);
    EXPECT_FALSE(controller.IsDead());
    // The flags are reset as soon as the controller is enabled, while the search for the chaser
    // object is made only after a frame has passed.
    Step();
    EXPECT_EQ(engine::Engine::Current().Find("Chaser"), nullptr);
    EXPECT_EQ(controller.Chaser(), nullptr);
    EXPECT_EQ(Follow().ActiveMotorIndex(), 0) << "the follow camera is back on its usual motor";
}

TEST_F(PlayerCoverControllerTest, DeathAgainstASeekerBeforeTheTutorialReloadsTheSceneInsteadOfFailing) {
    ReachCover({.enemyArmed = false});
    // Cleared after the player is in cover and before the death, which is when the controller has
    // to see the tutorial as not yet done.
    keys::Set(keys::TutFirstTime, 0);
    Animation().ChangeState(animationStates::Shoot);
    Stats().RecieveDamage(100.0f);
    ASSERT_TRUE(Controller().IsDead());
    // Goes beyond the 1.5 s after which this kind of death otherwise fails the level, so the
    // missing line means that the failure was replaced and not merely late.
    AdvanceScaled(2.0);
    EXPECT_FALSE(log.Contains("the level-failed panel cannot open"));
    EXPECT_TRUE(log.Contains("reload")) << "the test scene is not in the build list";
}

}  // namespace
}  // namespace game::test
