// The cover enemy: its firing cycle, search, spot changes (straight and on the nav mesh), damage, the last enemy's
// hold at zero health, and the death sequence with its coin, quest count and destruction.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/cover/EnemeyCoverControllerManager.h"
#include "game/cover/EnemyHealthCanvas.h"
#include "game/foundation/AddCoin.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/game/cover/enemy/EnemyFixture.h"

namespace game::test {
namespace {

// The tests drive one enemy through its public calls and then watch its state, its animator and
// the clock. Time moves only when a test steps frames, so the delays can be checked to within a
// few frames.
class EnemyCoverControllerTest : public EnemyFixture {
protected:
    // selectedMode is static and outlives the fixture, so the destructor puts story mode back for
    // whatever test runs next. The kill-count test depends on the cover mode being set here.
    EnemyCoverControllerTest() { GameModeSelector::selectedMode = GameModes::CasualMode; }
    ~EnemyCoverControllerTest() override { GameModeSelector::selectedMode = GameModes::StoryMode; }

    engine::Animator& Anim() { return Get<engine::Animator>("/Enemy"); }
    engine::Vec3 EnemyPosition() { return Object("/Enemy").GetTransform().Position(); }
    int CountObjects(const std::string& name) {
        int n = 0;
        engine().VisitObjects(true, [&](engine::SceneObject& o) {
            if (o.Name() == name) ++n;
            return true;
        });
        return n;
    }
    /// Steps frame by frame for `seconds` and returns the times at which the animator bool `name` turned on and off.
    std::vector<std::pair<bool, double>> RecordBool(const char* name, double seconds) {
        // Changes are noticed by comparing the value after each frame with the one before, so an
        // edge is stamped with the end of its frame and a pulse inside a single frame is not seen.
        // The starting value is not recorded: if the bool is off at first, edges[0] is its first
        // switch on.
        std::vector<std::pair<bool, double>> edges;
        bool last = Anim().GetBool(name);
        const double until = Now() + seconds;
        while (Now() < until) {
            Step();
            if (const bool now = Anim().GetBool(name); now != last) edges.emplace_back(now, Now());
            last = Anim().GetBool(name);
        }
        return edges;
    }
};

// One run of the firing cycle, with the random draw that decides whether the expression step takes
// part.
struct CycleCase {
    const char* name;
    float expressionDraw;   ///< the uniform draw of the half-time expression
    double secondShotPose;  ///< when "Shoot" comes on again, seconds after the alert
};

// Traced from the alert, "Shoot" goes on at 0.8 s and off at 0.8 + 1.65 = 2.45 s. It comes on
// again at 2.45 + 1.5 + 0.8 = 4.75 s, or at 5.15 s when the 0.4 s expression is shown. Recording
// for 5.4 s covers both.
TEST_F(EnemyCoverControllerTest, FiringCycleTimings) {
    // 0.8 warning, "Shoot" 0.45 + 0.2 aim + 1.0 after the shot, [0.4 expression], 1.5 pause, then again.
    const std::vector<CycleCase> cases = {
        {"no expression", 0.7f, 0.8 + 1.65 + 1.5 + 0.8},
        {"with expression", 0.2f, 0.8 + 1.65 + 0.4 + 1.5 + 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load({});
        // Fixing the draw makes the branch certain: 0.7 skips the expression and 0.2 shows it. It
        // must be scripted before the alert starts the routine.
        engine::Random::Script({c.expressionDraw});
        const double alert = Now();
        Enemy().FirstBulletHit();
        EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Seek);
        EXPECT_TRUE(Enemy().FiringRoutineRunning);
        const auto edges = RecordBool("Shoot", 5.4);
        ASSERT_GE(edges.size(), 3u);
        // Three frames at 60 per second, 0.05 s, since each wait can only end on a frame boundary.
        // The second shot follows more waits in a row, so it is allowed twice as much.
        const double frame = 3.0 / 60.0;
        EXPECT_TRUE(edges[0].first);
        EXPECT_NEAR(edges[0].second - alert, 0.8, frame);
        EXPECT_FALSE(edges[1].first);
        EXPECT_NEAR(edges[1].second - alert, 0.8 + 1.65, frame);
        EXPECT_TRUE(edges[2].first);
        EXPECT_NEAR(edges[2].second - alert, c.secondShotPose, 2 * frame);
        // Drops the scene, so the next case's enemy starts with no routine or state left over.
        Restart(false);
    }
}

TEST_F(EnemyCoverControllerTest, WhileFiringItFacesThePlayerWithASmallYawOffset) {
    EnemyOptions o;
    o.controllerFields = R"(, "_playerPos": [10, 0, 0])";
    Load(o);
    Enemy().FirstBulletHit();
    Step();
    // The player stands along +x, a bearing of 90 degrees, and the enemy aims 2.5 degrees short of
    // it, at 87.5.
    EXPECT_NEAR(Object("/Enemy").GetTransform().EulerAngles().y, 90.0f - 2.5f, 0.01f);
}

TEST_F(EnemyCoverControllerTest, ExpressionShowsForPointFourSecondsAfterTheShot) {
    Load({});
    // A draw of 0.1 picks the expression. It runs from 2.45 s to 2.85 s after the alert, so the
    // two samples at 2.5 s and 2.9 s fall just inside and just after it.
    engine::Random::Script({0.1f});
    const double alert = Now();
    Enemy().FirstBulletHit();
    AdvanceScaled(2.5);
    EXPECT_EQ(Anim().GetInteger("Expression"), 1);
    AdvanceScaled(0.4);
    EXPECT_EQ(Anim().GetInteger("Expression"), 0);
    EXPECT_LT(Now() - alert, 3.0);
}

TEST_F(EnemyCoverControllerTest, CalmDownEndsTheLoopUntilTheNextAlert) {
    Load({});
    Enemy().FirstBulletHit();
    // Calms the enemy down at 0.3 s, still inside the 0.8 s warning, so the shot of the cycle
    // under way has yet to come.
    AdvanceScaled(0.3);
    Enemy().StopRandomFire();
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Idle);
    EXPECT_FALSE(Enemy()._firstHit);
    EXPECT_FALSE(Object("/Enemy/Canvas").ActiveSelf());
    // The cycle under way finishes (the loop checks the state at its top), then the loop ends.
    const auto edges = RecordBool("Shoot", 5.0);
    // Exactly one switch on and one off: the pending shot is still fired, and 5 s would have been
    // long enough for a second one if the loop had gone on.
    ASSERT_EQ(edges.size(), 2u);
    // The edge is an absolute time here, not one counted from the alert. Load() has already run
    // one frame, hence the extra 1/60 s.
    EXPECT_NEAR(edges[0].second, 0.8 + 1.0 / 60.0, 0.05);
    EXPECT_FALSE(Enemy().FiringRoutineRunning);
    Enemy().ReceiveDamage(10.0f, false);  // alerted again by a hit
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Seek);
    EXPECT_TRUE(Enemy().FiringRoutineRunning);
}

TEST_F(EnemyCoverControllerTest, StartRegistersHidesTheCanvasAndSetsTheAnimator) {
    Load({});
    ASSERT_TRUE(EnemeyCoverControllerManager::Instance);
    const auto& listed = EnemeyCoverControllerManager::Instance->allCoverEneimes;
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_FALSE(Object("/Enemy/Canvas").ActiveSelf());
    EXPECT_TRUE(Anim().GetBool("Has Weapon"));
    EXPECT_TRUE(Sight().IsShooter());
    Enemy().SetDefaultBehaviour(EnemyDefaultBehaviour::Zubrikan);
    // The behaviour reaches the animator as the enum's integer value, so changing the enum's
    // numbers would break this link.
    EXPECT_EQ(Anim().GetInteger("Default Behaviour"), 45);
    Object("/Enemy").SetActive(false);
    // Deactivating the enemy takes it off the static registry's list at once, with no frame in
    // between.
    EXPECT_TRUE(EnemeyCoverControllerManager::Instance->allCoverEneimes.empty());
}

TEST_F(EnemyCoverControllerTest, DamageDeathOrderCoinAndDestruction) {
    Load({});
    // The defaults are the opposite of what the handler should see, so the checks below also fail
    // if the handler never ran.
    struct Seen {
        bool isDead = true;
        EnemyAnimationStates state = EnemyAnimationStates::Dead;
        int raised = 0;
    };
    // Static, because the handler captures nothing and so can only reach objects of static
    // storage. They are reset by hand, since their values survive when the test is repeated in one
    // process.
    static Seen seen;
    seen = {};
    static engine::Ref<EnemyCoverController> watched;
    watched = &Enemy();
    // Only the address of this variable matters: it is the key under which the handler is added
    // and later removed.
    int owner = 0;
    EnemyCoverController::OnEnemyDeath.Add(&owner, std::function<void()>([] {
        ++seen.raised;
        seen.isDead = watched->isDead;
        seen.state = watched->currentState;
    }));

    // 300 health: two hits of 100 leave it alive with the bar at 10, the third kills.
    Enemy().ReceiveDamage(100.0f, false);
    EXPECT_TRUE(Object("/Enemy/Canvas").ActiveSelf());
    // The bar shows a tenth of the health: 300 - 100 = 200 gives "20".
    EXPECT_EQ(Get<engine::Text>("/Enemy/Canvas/Amount").text, "20");
    Step();  // the canvas starts now and keeps the fill of the first hit
    EXPECT_NEAR(Get<EnemyHealthCanvas>("/Enemy/Canvas").fillValue, 200.0f / 300.0f, 1e-5f);
    Enemy().ReceiveDamage(100.0f, false);
    EXPECT_EQ(seen.raised, 0);
    Enemy().ReceiveDamage(100.0f, false);
    // The event is static, so a handler left in place would also be called for the enemies of
    // later tests.
    EnemyCoverController::OnEnemyDeath.RemoveAll(&owner);

    EXPECT_EQ(seen.raised, 1);
    EXPECT_FALSE(seen.isDead) << "OnEnemyDeath comes before the death's own steps";
    EXPECT_NE(seen.state, EnemyAnimationStates::Dead);
    EXPECT_TRUE(Enemy().isDead);
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Dead);
    EXPECT_TRUE(Anim().GetBool("Dead"));
    EXPECT_FALSE(Get<engine::Collider>("/Enemy").Enabled());
    EXPECT_FALSE(Object("/Enemy/Canvas").ActiveSelf());

    Enemy().ReceiveDamage(100.0f, false);  // ignored once dead
    // Had the extra hit counted, the health would now read -100.
    EXPECT_FLOAT_EQ(Enemy().health, 0.0f);

    // The coin is due 1 s after death: none at 0.9 s, exactly one at 1.1 s.
    AdvanceScaled(0.9);
    EXPECT_EQ(CountObjects("EnemyCoin(Clone)"), 0);
    AdvanceScaled(0.2);
    ASSERT_EQ(CountObjects("EnemyCoin(Clone)"), 1);
    auto* coin = engine().Find("EnemyCoin(Clone)");
    ASSERT_NE(coin, nullptr);
    // The template gives the coin a value of 5, so reading 1 shows that the enemy sets the value
    // on the coin it drops.
    EXPECT_EQ(coin->GetComponent<AddCoin>()->coinValue, 1);

    // A Ref turns false when its object is destroyed. The waits add up to 0.9 + 0.2 + 3.7 = 4.8 s,
    // then 5.1 s, on either side of the destruction at 5 s.
    engine::Ref<engine::SceneObject> enemy = &Object("/Enemy");
    AdvanceScaled(3.7);  // 4.8 s after death
    EXPECT_TRUE(enemy);
    AdvanceScaled(0.3);
    EXPECT_FALSE(enemy);
}

TEST_F(EnemyCoverControllerTest, LastEnemyHoldsAtZeroUntilTheFinalBullet) {
    EnemyOptions o;
    o.controllerFields = R"(, "_isLastEnemyOnLastCover": true)";
    Load(o);
    // The first hit leaves 50. The second would go to -200, but the health is held at 0 and the
    // enemy stays alive, ready for the head shot.
    Enemy().ReceiveDamage(250.0f, false);
    Enemy().ReceiveDamage(250.0f, false);
    EXPECT_FALSE(Enemy().isDead);
    EXPECT_FLOAT_EQ(Enemy().health, 0.0f);
    EXPECT_TRUE(Enemy().IsHeadShotReady());
    // At zero health the bar shows "1" rather than "0", so an enemy that is still standing does
    // not look dead.
    EXPECT_EQ(Get<engine::Text>("/Enemy/Canvas/Amount").text, "1");
    Enemy().ReceiveDamage(100.0f, false);  // another ordinary shot: still holding
    EXPECT_FALSE(Enemy().isDead);
    EXPECT_TRUE(Enemy().TryEnableBulletCamera(nullptr));
    // The second argument marks the final bullet. Only such a hit ends the hold; the same 100
    // damage with false, just above, did not.
    Enemy().ReceiveDamage(100.0f, true);
    EXPECT_TRUE(Enemy().isDead);
    EXPECT_FALSE(Enemy().TryEnableBulletCamera(nullptr)) << "a dead last enemy arms no kill camera";
}

TEST_F(EnemyCoverControllerTest, KillsCountTowardTheCoverQuestOnlyInTheCoverMode) {
    EnemyOptions o;
    o.extraObjects = R"(,{"name": "Settings", "components": [{"type": "GameSettings"}]})";
    Load(o);
    ASSERT_TRUE(GameSettings::Instance);
    // Clearing the quest first shows that the kill itself selects Kill7Enimes, and does not merely
    // add to a quest that was already running.
    GameSettings::Instance->CurrentCoverModeQuest = GameSettings::CoverModeQuest::None;
    Enemy().ReceiveDamage(1000.0f, false);
    EXPECT_EQ(GameSettings::Instance->CurrentCoverModeQuest, GameSettings::CoverModeQuest::Kill7Enimes);
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Kill7EnemiesCoverMode), 1);

    // The story-mode half expects a count of 0, so the kill counted in the first half must not
    // live on past the restart.
    Restart(false);
    GameModeSelector::selectedMode = GameModes::StoryMode;
    Load(o);
    GameSettings::Instance->CurrentCoverModeQuest = GameSettings::CoverModeQuest::None;
    Enemy().ReceiveDamage(1000.0f, false);
    EXPECT_EQ(GameSettings::Instance->CurrentCoverModeQuest, GameSettings::CoverModeQuest::None);
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Kill7EnemiesCoverMode), 0);
    EXPECT_TRUE(log.Contains("Mode is Story"));
}

TEST_F(EnemyCoverControllerTest, DeathCryPlaysTheChosenClipAndSkipsBadIndexes) {
    // The list holds a single clip, so 0 is the only valid index, with -1 and 3 out of range on
    // either side. A random pick can only land on that same clip. Bad indexes must leave the
    // source silent and not stop the death.
    const std::vector<std::pair<std::string, bool>> cases = {{R"("soundIndex": 0)", true},
                                                             {R"("soundIndex": -1)", false},
                                                             {R"("soundIndex": 3)", false},
                                                             {R"("randomPlay": true)", true}};
    for (const auto& [choice, plays] : cases) {
        SCOPED_TRACE(choice);
        EnemyOptions o;
        // The choice is pasted in as the last field of "hurtSounds", and the closing brace is
        // added after it, so each case must be a complete JSON member without a trailing comma.
        o.controllerFields = R"(, "hurtSounds": {"sounds": ["clip:enemy_cry"], )" + choice + "}";
        Load(o);
        Enemy().ReceiveDamage(1000.0f, false);
        EXPECT_EQ(Get<engine::AudioSource>("/Enemy").IsPlaying(), plays);
        Restart(false);
    }
}

TEST_F(EnemyCoverControllerTest, SpotChangesAlternateBetweenTheStartSpotAndANearbyPoint) {
    EnemyOptions o;
    o.controllerFields = R"(, "canChangePos": true, "_playerPos": [0, 0, -10])";
    Load(o);
    // Taken before the alert, because the first spot change already moves the enemy away from its
    // start.
    const engine::Vec3 start = EnemyPosition();
    Enemy().FirstBulletHit();
    // The first spot is the start spot: the marker stands there and the enemy runs for 0.5 s, then idles.
    auto* marker = engine().Find("RandomPosObject");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(engine::math::Distance(marker->GetTransform().Position(), start), 0.0f, 1e-4f);
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Run);
    EXPECT_TRUE(Enemy().ChangePositionRoutineRunning);
    // Just past the 0.5 s run, while the enemy stands idle. One more second takes it back to Seek,
    // where the firing cycle begins again.
    AdvanceScaled(0.6);
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Idle);
    const engine::Vec3 afterRun = EnemyPosition();
    EXPECT_NEAR(engine::math::Distance(afterRun, start), 1.0f, 0.1f);  // 2 units/s for 0.5 s along its facing
    AdvanceScaled(1.0);
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Seek);
    EXPECT_FALSE(Enemy().ChangePositionRoutineRunning);
    // The second cycle's spot lies within 1 unit of where the enemy stands; the first marker is gone after 3 s.
    AdvanceScaled(0.8 + 1.65 + 0.4 + 1.5 + 0.1);
    std::vector<engine::Vec3> markers;
    engine().VisitObjects(true, [&](engine::SceneObject& obj) {
        if (obj.Name() == "RandomPosObject") markers.push_back(obj.GetTransform().Position());
        return true;
    });
    // More than 6 s have passed since the alert, so the first marker, which lasts 3 s, is gone and
    // the one found belongs to the second change.
    ASSERT_EQ(markers.size(), 1u);
    const engine::Vec3 d = markers[0] - afterRun;
    // The distance is measured on the ground plane from where the first run ended, not from the
    // start spot.
    EXPECT_LE(std::hypot(d.x, d.z), 1.0f + 1e-4f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
}

TEST_F(EnemyCoverControllerTest, ASeekerShotDeadWhileChangingSpotStaysDead) {
    EnemyOptions o;
    // Without a weapon the alert starts the search routine instead of the firing one.
    o.hasWeapon = false;
    o.controllerFields = R"(, "canChangePos": true, "_playerPos": [0, 0, 10])";
    Load(o);
    Enemy().FirstBulletHit();
    ASSERT_TRUE(Enemy().SeekRoutineRunning);
    // The search changes spot every 500 steps (two frames each).
    for (int frame = 0; frame < 2400 && !Enemy().ChangePositionRoutineRunning; ++frame) Step();
    ASSERT_TRUE(Enemy().ChangePositionRoutineRunning) << "no spot change";
    Enemy().ReceiveDamage(1000.0f, false);
    ASSERT_TRUE(Enemy().isDead);
    // Two seconds outlast the interrupted spot change, whose end would normally set the state back
    // to Seek, but stay short of the destruction at 5 s, so Enemy() can still be read.
    AdvanceScaled(2.0);
    EXPECT_EQ(Enemy().currentState, EnemyAnimationStates::Dead);
    EXPECT_FALSE(Enemy().SeekRoutineRunning);
}

TEST_F(EnemyCoverControllerTest, NavMeshVariantRunsToItsSpot) {
    EnemyOptions o;
    o.controllerFields =
        R"(, "canChangePos": true, "usingNavMesh": true, "agent": "@/Enemy:NavMeshAgent", "_playerPos": [0, 0, -10])";
    o.extraComponents = R"(, {"type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0.05})";
    // The floor box is 1 high and centred at -0.5, so its top lies at y = 0, where the enemy
    // stands. It reaches 10 units each way, enough for both x = -3 and x = 3.
    o.extraObjects = R"(,{"name": "Ground", "components": [{"type": "NavMeshSurface"}], "children": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "NavMeshBox", "size": [20, 1, 20]}]}]})";
    EnemyOptions placed = o;
    LoadScene(EnemyScene(placed));
    // The enemy must be moved before the first frame, because its start records the start spot.
    // Load() would step at once and record the origin, so the scene is loaded by hand.
    Object("/Enemy").GetTransform().SetPosition({-3, 0, 2});
    Step();  // starts: the start spot is (-3, 0, 2)
    auto& agent = Get<engine::NavMeshAgent>("/Enemy");
    ASSERT_TRUE(agent.IsOnNavMesh());
    // Warping puts the agent 6 units from the start spot. At speed 2 the way back takes about 3 s,
    // so the 4.5 s wait leaves room for getting under way.
    agent.Warp({3, 0, 2});
    Step();
    Enemy().FirstBulletHit();  // the first spot change runs back to the start spot
    AdvanceScaled(4.5);
    const engine::Vec3 p = EnemyPosition();
    EXPECT_NEAR(p.x, -3.0f, 0.3f);
    EXPECT_NEAR(p.z, 2.0f, 0.3f);
}

TEST_F(EnemyCoverControllerTest, SeekerSweepsSixTimesThenTurnsRoundAndAHitRestartsTheSweep) {
    EnemyOptions o;
    o.hasWeapon = false;
    // The high turning rate lets the six sweeps finish within the 600 frames allowed below.
    o.controllerFields = R"(, "rotationRateY": 900, "_playerPos": [0, 0, 10])";
    Load(o);
    Enemy().SetShouldRotateHalf(true);
    EXPECT_NEAR(Enemy().minRotation, -10.0f, 1e-3f);  // bearing 0 to the player straight ahead
    EXPECT_NEAR(Enemy().maxRotation, 120.0f, 1e-3f);
    Enemy().FirstBulletHit();
    EXPECT_TRUE(Enemy().SeekRoutineRunning);
    EXPECT_TRUE(Sight().IsSearching());
    // Both start outside the -180 to 180 range of a wrapped yaw, so the first frame replaces them.
    float lowest = 360.0f, highest = -360.0f;
    for (int frame = 0; frame < 600 && !Enemy().useFullRotation; ++frame) {
        Step();
        // Wrapping keeps the sweep in one piece: a yaw of -10 read as 350 would spoil both
        // extremes.
        const float yaw = engine::math::WrapAngle180(Object("/Enemy").GetTransform().EulerAngles().y);
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    ASSERT_TRUE(Enemy().useFullRotation);
    EXPECT_NEAR(lowest, -10.0f, 1.0f);
    EXPECT_NEAR(highest, 120.0f, 1.0f);
    // The small hit leaves the enemy alive but puts the search back to its half sweep with the
    // count at zero.
    Enemy().ReceiveDamage(10.0f, false);
    EXPECT_FALSE(Enemy().useFullRotation);
    EXPECT_EQ(Enemy().halfRotationCount, 0);
}

TEST_F(EnemyCoverControllerTest, HitPulseEndsCleanlyWhenTheEnemyIsDisabledMidPulse) {
    EnemyOptions o;
    o.controllerFields = R"(, "scaleTime": 0.5)";
    Load(o);
    Enemy().HitEffect();
    EXPECT_TRUE(Enemy()._hitRoutineRunning);
    AdvanceScaled(0.1);
    // Disabling cuts the pulse off after 0.1 s of its 0.5 s, before it can restore the scale or
    // clear its flag itself. Both must be reset anyway, or the enemy would keep the wrong size.
    Object("/Enemy").SetActive(false);
    Object("/Enemy").SetActive(true);
    EXPECT_FALSE(Enemy()._hitRoutineRunning);
    EXPECT_FLOAT_EQ(Object("/Enemy").GetTransform().LocalScale().x, 1.0f);
    // A second pulse must be able to start, which a stale running flag could prevent.
    Enemy().HitEffect();
    EXPECT_TRUE(Enemy()._hitRoutineRunning);
}

TEST_F(EnemyCoverControllerTest, WithoutTheRegistryTheEnemyDoesNothingPerFrame) {
    EnemyOptions o;
    // Leaves the Managers object out of the scene. With it, half a second in the Run state would
    // carry the enemy about 1 unit at 2 units per second; here it must not move.
    o.registry = false;
    Load(o);
    const engine::Vec3 start = EnemyPosition();
    Enemy().ChangeAnimationState(EnemyAnimationStates::Run);
    AdvanceScaled(0.5);
    EXPECT_NEAR(engine::math::Distance(EnemyPosition(), start), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace game::test
