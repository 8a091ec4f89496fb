// The turret on a small scene: the fire cadence while held, taps, the offsets in turn, the yaw limits of a drag,
// damage and the wrecked end, and the shooting quests.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/MachineGunBullet.h"
#include "game/waves/StaticFPSController.h"
#include "game/waves/StaticFPSMobileController.h"
#include "tests/game/waves/WavesTestScene.h"

namespace game::test {
namespace {

// Drives one gun through its touch panel or directly through the controller, and watches the shots
// it leaves in the scene. The level allows no enemies, so nothing else acts on the turret. Record
// steps frame by frame and notes each bullet once, with its time counted from `start`, so a test
// sets `start` before it fires. The set of seen bullets lasts for the whole test, and later Record
// calls add to the same lists.
class WavesTurretTest : public engine::test::GameFixture {
protected:
    WavesTurretTest() : GameFixture(WavesTestOptions()) {}
    void SetUp() override {
        LoadScene(WavesTestScene(WavesTestLevel(R"(, "maxEnemiesInOneTime": 0)")));
        Step();
    }
    StaticFPSController& Turret() { return Get<StaticFPSController>("/Turret"); }
    StaticFPSMobileController& Panel() { return Get<StaticFPSMobileController>("/Panel"); }
    void Press() { Panel().OnPointerDown(pointer_); }
    void Lift() { Panel().OnPointerUp(pointer_); }

    /// Steps `seconds` frame by frame, recording each new shot's time (since `start`) and position.
    void Record(double seconds) {
        const double end = engine::Time::TimeSinceStart() + seconds;
        // The time is checked before the step, so a recording can run up to a frame past its end.
        while (engine::Time::TimeSinceStart() < end) {
            Step();
            for (MachineGunBullet* shot : engine().FindObjectsOfType<MachineGunBullet>()) {
                // Bullets are told apart by address. That holds because the shot template lives 10
                // s, longer than any recording here, so no address is freed and used again.
                if (!seen_.insert(shot).second) continue;
                shotTimes.push_back(engine::Time::TimeSinceStart() - start);
                shotPositions.push_back(shot->GetTransform().Position());
            }
        }
    }

    double start = 0.0;
    std::vector<double> shotTimes;
    std::vector<engine::Vec3> shotPositions;

private:
    engine::PointerEventData pointer_;
    std::set<MachineGunBullet*> seen_;
};

TEST_F(WavesTurretTest, HoldingFiresAtOnceThenEveryNineTenthsOfASecondWithTheOffsetsInTurn) {
    EXPECT_FLOAT_EQ(Turret().ShotPause(), 0.9f);
    start = engine::Time::TimeSinceStart();
    Press();
    // With gaps of 0.9 to 0.933 s the fourth shot falls by about 2.82 s and a fifth not before 3.6
    // s, so 2.85 s catches exactly four.
    Record(2.85);
    ASSERT_EQ(shotTimes.size(), 4u);
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(shotTimes[0], frame, 0.5 * frame) << "the first frame after the press";
    // The pause ends within a frame; the shot is fired in the frame after.
    for (size_t i = 1; i < shotTimes.size(); ++i) {
        EXPECT_GE(shotTimes[i] - shotTimes[i - 1], 0.9 - 1e-6) << i;
        EXPECT_LE(shotTimes[i] - shotTimes[i - 1], 0.9 + 2 * frame) << i;
    }
    const engine::Vec3 fire = Object("/Turret/Gun/Pivot/Fire").GetTransform().Position();
    // The fourth shot wraps round to the first offset. The x and y lists advance together, and the
    // gun has not been turned, so the offsets can be read on the world axes.
    const float offsets[] = {-1, 0, 1, -1};
    for (size_t i = 0; i < shotPositions.size(); ++i) {
        EXPECT_FLOAT_EQ(shotPositions[i].x - fire.x, offsets[i]) << i;
        EXPECT_FLOAT_EQ(shotPositions[i].y - fire.y, offsets[i]) << i;
    }
}

TEST_F(WavesTurretTest, EachPressFiresAtOnceAndLiftingCancelsThePause) {
    start = engine::Time::TimeSinceStart();
    // A whole press and lift takes about 0.1 s, far below the 0.9 s pause. Three shots therefore
    // show that a new press does not wait for the pause of the one before.
    for (int i = 0; i < 3; ++i) {
        Press();
        Record(0.05);
        Lift();
        Record(0.05);
    }
    EXPECT_EQ(shotTimes.size(), 3u) << "taps fire regardless of the pause";
    // Longer than the pause, so a repeat left running after the lift would show up as a fourth
    // shot.
    Record(1.5);
    EXPECT_EQ(shotTimes.size(), 3u) << "no shot after the finger is lifted";
}

TEST_F(WavesTurretTest, DraggingStopsTheGunFortyDegreesEitherSide) {
    engine::Transform& pivot = Object("/Turret/Gun/Pivot").GetTransform();
    Step();
    // rotSpeed 60 at 1/60 s frames: one degree per pixel of a drag step.
    const auto drag = [&](float pixels, int steps) {
        // The target is taken from the current _initialPosition on every call, so each step asks
        // for the same distance even if DragTo moves that position.
        for (int i = 0; i < steps; ++i) Panel().DragTo(Panel()._initialPosition.x + pixels);
    };
    Panel()._initialPosition = {0, 0};
    drag(10.0f, 3);
    EXPECT_NEAR(pivot.LocalEulerAngles().y, 30.0f, 0.01f);
    // Asks for 500 degrees more from 30; the gun stops at 40.
    drag(10.0f, 50);
    EXPECT_NEAR(pivot.LocalEulerAngles().y, 40.0f, 0.01f);
    // Asks for 1000 degrees back, of which 80 are used, from 40 down to -40, read as 320.
    drag(-10.0f, 100);
    EXPECT_NEAR(pivot.LocalEulerAngles().y, 320.0f, 0.01f);
    // The surplus of the long drag is not stored: 5 pixels the other way move the gun 5 degrees at
    // once.
    drag(5.0f, 1);
    EXPECT_NEAR(pivot.LocalEulerAngles().y, 325.0f, 0.01f) << "a drag back turns it again";
}

TEST_F(WavesTurretTest, StoneDamageBelowZeroLeavesZeroWrecksTheGunOnceAndLosesTheLevel) {
    Turret().ReceiveDamage(95.0f);
    EXPECT_FLOAT_EQ(Turret().health, 5.0f);
    EXPECT_FALSE(Turret().IsDead());
    // 5 - 10 would be -5; health must stop at 0, and the same hit ends the level.
    Turret().ReceiveDamage(10.0f);
    EXPECT_FLOAT_EQ(Turret().health, 0.0f);
    EXPECT_TRUE(Turret().IsDead());
    EXPECT_FALSE(Object("/Panel").ActiveSelf()) << "the touch panel hides";
    EXPECT_TRUE(Get<LevelManagerWaves>("/Managers").LevelEnded());
    Turret().ReceiveDamage(10.0f);
    EXPECT_FLOAT_EQ(Turret().health, 0.0f);
    start = engine::Time::TimeSinceStart();
    // Called on the controller itself, since the panel that normally passes on the press is hidden
    // by now.
    Turret().StartFiring();
    Record(0.5);
    EXPECT_TRUE(shotTimes.empty()) << "a wrecked gun fires no more";
}

TEST_F(WavesTurretTest, ShotsAdvanceTheWavesShootingQuestStages) {
    LoadScene(R"({ "objects": [ { "name": "Settings", "components": [ { "type": "GameSettings" } ] } ] })", "Settings");
    GameSettings& settings = *GameSettings::Instance.Get();
    settings.AddQuestInfo(11, GoalType::Shoot500TimesWaveMode);
    // Adding the quest does not choose a stage yet; the first shot below does.
    ASSERT_EQ(settings.CurrentWaveModeShootQuest, GameSettings::WaveModeShootQuest::None);
    Turret().StartFiring();
    Step();
    EXPECT_EQ(settings.CurrentWaveModeShootQuest, GameSettings::WaveModeShootQuest::Shoot500Times);
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Shoot500TimesWaveMode), 1);
    // The stage changes only with the next shot, and that shot still counts for the old goal: its
    // amount goes to 2 before the stage moves to Shoot1000Times. The third shot is the first one
    // counted there.
    GameSettings::SetQuestCompleted(11, 1);
    Turret().StartFiring();
    Step();
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Shoot500TimesWaveMode), 2);
    EXPECT_EQ(settings.CurrentWaveModeShootQuest, GameSettings::WaveModeShootQuest::Shoot1000Times);
    Turret().StartFiring();
    Step();
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Shoot1000TimesWaveMode), 1);
}

TEST_F(WavesTurretTest, AGunIndexOutsideTheListShowsTheFirstGun) {
    // The scene's turret has a single gun, at index 0, so 7 must fall back to it and leave a
    // warning.
    Turret().AssignCurrentGun(7);
    EXPECT_EQ(Turret().currentGunIndex, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no gun 7"));
}

}  // namespace
}  // namespace game::test
