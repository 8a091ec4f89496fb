// Guns of the cover mode: choosing the gun, bursts per fire rate, the cyclic spread, the player's firing position,
// sound and haptics, and the weapon switch button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/Haptics.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/UIManager.h"
#include "game/cover/WeaponManager.h"
#include "game/cover/WeaponScript.h"
#include "game/cover/WeaponSwitcher.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"
#include "tests/game/cover/weapon/WeaponContent.h"

namespace {

using engine::test::GameFixture;

/// One character with two guns (ids 1 and 2, the first firing at `rate`); both shoot bare blobs.
std::string GunScene(bool onPlayer, float rate, std::string managerExtra = "") {
    // The side and the rate go into the scene as JSON text. managerExtra lands right after the
    // value of isOnPlayer, so a non-empty one must start with its own comma, as in `, "testing":
    // true`.
    std::string side = onPlayer ? "true" : "false";
    // Both guns start inactive, so a gun that is active after loading was shown by the manager.
    // Gun2 has neither an AudioSource nor a clip, which the silent-gun case relies on. Spawn sits
    // at Kid's origin while Muzzle is at (0, 1, 2), so a test can see a shot move the spawn point.
    return R"({ "objects": [ { "name": "Kid", "components": [
        { "type": "WeaponManager", "isOnPlayer": )" +
           side + managerExtra + R"(, "enemyWeaponId": 1, "weapons": [
            { "description": "G1", "weaponId": 1, "weaponObject": "@/Kid/Gun", "fireRate": )" +
           std::to_string(rate) + R"( },
            { "description": "G2", "weaponId": 2, "weaponObject": "@/Kid/Gun2", "fireRate": 1 } ] } ],
      "children": [
        { "name": "Gun", "active": false, "components": [
            { "type": "AudioSource" },
            { "type": "WeaponScript", "weaponManager": "@/Kid:WeaponManager", "bulletSpawnPoint": "@/Kid/Spawn",
              "bullet": "template:blob", "shootingSound": "clip:pew" } ],
          "children": [ { "name": "Muzzle", "transform": { "position": [0, 1, 2] } } ] },
        { "name": "Gun2", "active": false, "components": [
            { "type": "WeaponScript", "weaponManager": "@/Kid:WeaponManager", "bulletSpawnPoint": "@/Kid/Spawn",
              "bullet": "template:blob" } ] },
        { "name": "Spawn" } ] } ] })";
}

class WeaponTest : public GameFixture {
protected:
    WeaponTest() : GameFixture(weapon_test::Options()) {}

    // Counts clones at the scene roots. A shot parented under a bullet container is not counted,
    // so tests that have such a container must look there instead.
    int Shots() { return weapon_test::CountRoots(engine(), "Blob(Clone)"); }

    /// Scaled times (since `start`) of the frames in which a new shot appeared, over `seconds`.
    /// Shots made before the call count from `seen` on (0: the shot fired at `start` is the first entry).
    std::vector<double> ShotTimes(double seconds, double start, int seen = -1) {
        // Steps one frame at a time and compares the root count before and after, so an entry is
        // the time at the end of the frame that showed the shot, not the moment of firing. Two
        // shots in one frame give two equal entries. The count must not drop meanwhile, or later
        // shots would be missed.
        std::vector<double> times;
        if (seen < 0) seen = Shots();
        while (engine::Time::TimeSinceStart() - start < seconds) {
            Step();
            for (int now = Shots(); seen < now; ++seen) times.push_back(engine::Time::TimeSinceStart() - start);
        }
        return times;
    }
};

TEST_F(WeaponTest, EnablingChoosesTheGunBySide) {
    struct Case {
        bool onPlayer;
        std::string extra;
        int selectedWeaponId;
        const char* shown;
        const char* hidden;
    };
    // The saved selection is 2 in all three rows. That makes rows one and three meaningful: gun 1
    // can only be shown there if the enemy id or the testing id took the place of the saved
    // choice.
    const Case cases[] = {
        {false, "", 2, "/Kid/Gun", "/Kid/Gun2"},  // enemy: enemyWeaponId 1
        {true, "", 2, "/Kid/Gun2", "/Kid/Gun"},   // player: the saved selection
        {true, R"(, "testing": true, "testingWeaponId": 1)", 2, "/Kid/Gun", "/Kid/Gun2"},  // testing wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Restart(false);
        // The selection has to be saved before the scene loads: the gun is already chosen when
        // LoadScene returns, and the checks below run without a Step.
        engine::Prefs::SetInt(game::keys::SelectedWeaponId.name, c.selectedWeaponId);
        LoadScene(GunScene(c.onPlayer, 3.0f, c.extra));
        auto& wm = Get<game::WeaponManager>("/Kid");
        EXPECT_TRUE(Object(c.shown).ActiveSelf());
        EXPECT_FALSE(Object(c.hidden).ActiveSelf());
        ASSERT_FALSE(wm.IsWeaponNull());
        EXPECT_EQ(wm.CurrentWeaponScript(), Object(c.shown).GetComponent<game::WeaponScript>());
    }
}

TEST_F(WeaponTest, UnknownIdAndNoWeaponLeaveTheManagerUnarmed) {
    // The testing id overrides enemyWeaponId 1 here, and an id that is not in the list must not
    // fall back to another gun.
    LoadScene(GunScene(false, 3.0f, R"(, "testing": true, "testingWeaponId": 9)"));
    auto& wm = Get<game::WeaponManager>("/Kid");
    EXPECT_TRUE(wm.IsWeaponNull());
    EXPECT_TRUE(log.Contains("no weapon with id 9"));
    // Firing while unarmed must do nothing. Half a second is longer than the 1/3 s interval of gun
    // 1, so a burst started by mistake would show.
    wm.Fire();
    Advance(0.5);
    EXPECT_EQ(Shots(), 0);

    // Arming by id works from the unarmed state too, and NoWeapon undoes it by hiding the gun. A
    // lookup with an unknown id gives an entry whose weaponId is 0, so callers can tell it from a
    // real gun.
    wm.SetWeaponWithId(2);
    EXPECT_TRUE(Object("/Kid/Gun2").ActiveSelf());
    EXPECT_EQ(wm.GetWeaponStrById(2).description, "G2");
    EXPECT_EQ(wm.GetWeaponStrById(7).weaponId, 0);
    wm.NoWeapon();
    EXPECT_TRUE(wm.IsWeaponNull());
    EXPECT_FALSE(Object("/Kid/Gun2").ActiveSelf());
}

TEST_F(WeaponTest, TurnOffGunDelayedHidesTheGunAfterATenthOfASecond) {
    LoadScene(GunScene(false, 3.0f));
    Get<game::WeaponManager>("/Kid").TurnOffGunDelayed();
    // The two checks fall at about 0.08 s and 0.12 s, either side of the 0.1 s delay. The margin
    // of 0.02 s is a little more than one frame at 60 frames per second, so rounding to whole
    // frames does not upset them.
    AdvanceScaled(0.08);
    EXPECT_TRUE(Object("/Kid/Gun").ActiveSelf());
    AdvanceScaled(0.04);
    EXPECT_FALSE(Object("/Kid/Gun").ActiveSelf());
}

TEST_F(WeaponTest, BurstFiresFloorOfRateShotsOneOverRateApart) {
    struct Case {
        float rate;
        int shots;
    };
    // The shot count is the rate rounded down, while the spacing uses the exact rate: 2.5 gives
    // two shots, at 0 and 0.4 s. A rate of 0.5 rounds down to no shots, so no burst starts and the
    // running flag stays false.
    for (const Case c : {Case{3.0f, 3}, Case{2.5f, 2}, Case{1.0f, 1}, Case{0.5f, 0}}) {
        SCOPED_TRACE(c.rate);
        Restart(false);
        LoadScene(GunScene(false, c.rate));
        auto& wm = Get<game::WeaponManager>("/Kid");
        Step();
        const double start = engine::Time::TimeSinceStart();
        wm.Fire();
        EXPECT_EQ(wm.fireRoutineRunning, c.shots > 0);
        wm.Fire();  // refused while the burst runs
        // The first shot is made inside Fire, before sampling begins. Passing 0 for `seen` still
        // lists it, timed at the end of the first frame, which is why the upper bound below allows
        // one and a half frames. The window runs 0.5 s past the burst, 1.3 s for a rate of 2.5, so
        // surplus shots from the second Fire would be caught.
        const std::vector<double> times = ShotTimes(c.shots / c.rate + 0.5, start, 0);
        ASSERT_EQ(static_cast<int>(times.size()), c.shots);
        for (int i = 0; i < c.shots; ++i) {
            // A wait ends at the first frame at or after it.
            EXPECT_GE(times[i], i / c.rate - 1e-6);
            EXPECT_LT(times[i], i / c.rate + 1.5 / 60.0);
        }
        EXPECT_FALSE(wm.fireRoutineRunning);
    }
}

TEST_F(WeaponTest, BurstEndsOneIntervalAfterItsLastShot) {
    LoadScene(GunScene(false, 2.0f));
    auto& wm = Get<game::WeaponManager>("/Kid");
    wm.Fire();
    AdvanceScaled(0.9);  // second shot at 0.5; the burst runs until 1.0
    EXPECT_EQ(Shots(), 2);
    EXPECT_TRUE(wm.fireRoutineRunning);
    // This brings the clock to about 1.05 s. The flag clears one interval after the last shot, at
    // 0.5 + 0.5 = 1.0 s, and not with the shot itself; that gap keeps consecutive bursts at the
    // same fire rate.
    AdvanceScaled(0.15);
    EXPECT_FALSE(wm.fireRoutineRunning);
}

TEST_F(WeaponTest, DisablingMidBurstLetsTheNextEnableFireAgain) {
    LoadScene(GunScene(false, 3.0f));
    auto& wm = Get<game::WeaponManager>("/Kid");
    wm.Fire();
    EXPECT_EQ(Shots(), 1);
    // The first pass switches the component off and on, the second the whole object. Each pass
    // needs a running burst to cut: the first uses the Fire above, the second the Fire that ends
    // the first pass.
    for (bool byObject : {false, true}) {
        SCOPED_TRACE(byObject);
        if (byObject) {
            Object("/Kid").SetActive(false);
            Object("/Kid").SetActive(true);
        } else {
            wm.SetEnabled(false);
            wm.SetEnabled(true);
        }
        EXPECT_FALSE(wm.fireRoutineRunning);
        const int before = Shots();
        // At 3 shots per second the next shot of the old burst would come after 1/3 s, so half a
        // second is enough to expose a burst that survived the disabling.
        AdvanceScaled(0.5);
        EXPECT_EQ(Shots(), before);  // the cut burst fires no more
        // Fire is refused while the running flag is set. A flag left over from the cut burst would
        // block this call, and the gun would stay silent from then on.
        wm.Fire();
        EXPECT_EQ(Shots(), before + 1);
        EXPECT_TRUE(wm.fireRoutineRunning);
    }
}

TEST_F(WeaponTest, SpreadFollowsTheFifteenStepTableAndWraps) {
    struct Case {
        bool onPlayer;
        std::vector<float> steps;  // degrees added to the heading, shot by shot (16 shots: the 16th wraps)
    };
    // Each entry is a change relative to the previous heading, not an offset from the starting
    // one. The player's first steps of -3, 3 and 0 therefore give headings of -3, 0 and 0. The
    // first 15 entries of each row add up to zero, and the 16th repeats the first.
    const Case cases[] = {
        {true, {-3, 3, 0, -1, 1, 1, -1, 0, 3, -3, 1, 0, -1, -3, 3, -3}},
        {false, {2, -2, 1, -1, 0, -1, 1, -2, 2, 0, 0, 1, -1, -2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onPlayer);
        Restart(false);
        LoadScene(GunScene(c.onPlayer, 3.0f));
        auto& wm = Get<game::WeaponManager>("/Kid");
        // The player's gun shoots only in firing position. The enemy row leaves the flag false and
        // must shoot all the same.
        wm.InFiringPosition = c.onPlayer;
        auto& gun = Get<game::WeaponScript>("/Kid/Gun");
        engine::Transform& spawn = Object("/Kid/Spawn").GetTransform();
        float heading = spawn.EulerAngles().y;
        float total = 0.0f;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Firing the gun script directly bypasses the burst timing of the manager, so all 16
            // shots happen without a frame passing and nothing else turns the spawn point in
            // between.
            gun.Fire();
            const float now = spawn.EulerAngles().y;
            // DeltaAngle takes the shortest way round, so a turn from 0 to -3 degrees compares
            // correctly even when the new heading is reported as 357.
            EXPECT_NEAR(engine::math::DeltaAngle(heading, now), c.steps[i], 1e-3) << "shot " << i + 1;
            heading = now;
            // The total covers the 15 steps of one cycle; adding the 16th shot would count the
            // first step twice.
            if (i < 15) total += c.steps[i];
            // The projectile leaves with the turned heading.
            const engine::SceneObject* shot = weapon_test::LastRoot(engine(), "Blob(Clone)");
            ASSERT_NE(shot, nullptr);
            EXPECT_NEAR(engine::math::DeltaAngle(now, shot->GetTransform().EulerAngles().y), 0.0f, 1e-3);
        }
        EXPECT_NEAR(total, 0.0f, 1e-6);  // a full cycle brings the heading back
        EXPECT_EQ(Shots(), 16);
        // Shots start at the gun's first child; enemy shots 5 degrees nose-down.
        EXPECT_NEAR(engine::math::Distance(spawn.Position(), Object("/Kid/Gun/Muzzle").GetTransform().Position()), 0.0f,
                    1e-5);
        // The tilt is checked after 16 shots and is still 5 degrees, so it is set for each shot
        // and does not add up the way the heading does.
        if (!c.onPlayer) {
            EXPECT_NEAR(spawn.EulerAngles().x, 5.0f, 1e-3);
        }
    }
}

TEST_F(WeaponTest, PlayerGunOutOfFiringPositionSkipsShotsButKeepsTheBurst) {
    LoadScene(GunScene(true, 3.0f));
    auto& wm = Get<game::WeaponManager>("/Kid");
    auto& gun = Get<game::WeaponScript>("/Kid/Gun");
    gun.Fire();
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(gun._currentRandIndex, 0);  // no shot, no advance of the spread

    // Held: 3 shots 1/3 s apart, then the next burst about a frame after the first ended (at 1.0 s).
    Step();
    const double start = engine::Time::TimeSinceStart();
    wm.InFiringPosition = true;
    // Nothing calls Fire here: while the position is held, the manager starts bursts from its own
    // frame update. The window of 1.2 s takes in the first burst, with shots near 0, 1/3 and 2/3
    // s, and the opening shot of the second just after 1.0 s.
    std::vector<double> times = ShotTimes(1.2, start);
    // Guards the indexing below: with fewer than four shots, times[3] would read past the end of
    // the vector.
    ASSERT_GE(times.size(), 4u);
    EXPECT_NEAR(times[2] - times[1], 1.0 / 3.0, 1.5 / 60.0);
    EXPECT_GE(times[3], 1.0);
    EXPECT_LT(times[3], 1.0 + 2.5 / 60.0);

    // Released during a burst: its remaining shots are skipped; the burst still runs out its time.
    Restart(false);
    LoadScene(GunScene(true, 3.0f));
    auto& wm2 = Get<game::WeaponManager>("/Kid");
    // The second scene starts with the position already held, so the single Step below fires the
    // first shot and starts the one-second burst that the following times are measured from.
    wm2.InFiringPosition = true;
    Step();
    EXPECT_EQ(Shots(), 1);
    AdvanceScaled(0.4);  // second shot at 1/3
    wm2.InFiringPosition = false;
    AdvanceScaled(0.4);  // the third (at 2/3) is skipped
    EXPECT_EQ(Shots(), 2);
    // About 0.8 s have passed since the first shot, and the burst lasts until 1.0 s. Leaving the
    // firing position skips shots but does not shorten the burst, so quick release and press
    // cannot beat the fire rate.
    EXPECT_TRUE(wm2.fireRoutineRunning);
    wm2.InFiringPosition = true;  // pressed again before the burst ran out: no new burst yet
    Step();
    EXPECT_EQ(Shots(), 2);
}

TEST_F(WeaponTest, PlayerManagerRaisesOneFiringEventPerFrame) {
    LoadScene(GunScene(true, 3.0f));
    auto& wm = Get<game::WeaponManager>("/Kid");
    int firing = 0;
    int stopped = 0;
    // The events are static, so they are reached without a manager instance, and the handlers
    // capture local counters by reference. They must be removed, by the `this` key, before the
    // test returns, or a later event would write to dead variables.
    game::WeaponManager::OnFiringPosition.Add(this, [&] { ++firing; });
    game::WeaponManager::OnFiringStopped.Add(this, [&] { ++stopped; });
    Step(3);
    wm.InFiringPosition = true;
    Step(2);
    game::WeaponManager::OnFiringPosition.RemoveAll(this);
    game::WeaponManager::OnFiringStopped.RemoveAll(this);
    EXPECT_EQ(stopped, 3);
    EXPECT_EQ(firing, 2);

    // Enemies' managers raise nothing.
    Restart(false);
    LoadScene(GunScene(false, 3.0f));
    game::WeaponManager::OnFiringStopped.Add(this, [&] { ++stopped; });
    Step(3);
    game::WeaponManager::OnFiringStopped.RemoveAll(this);
    // The counter still holds the 3 from the player's part, so an unchanged 3 means that the
    // enemy's three frames added nothing.
    EXPECT_EQ(stopped, 3);
}

TEST_F(WeaponTest, ShotPlaysTheSoundAndThePlayersHapticTap) {
    for (bool onPlayer : {true, false}) {
        SCOPED_TRACE(onPlayer);
        Restart(false);
        LoadScene(GunScene(onPlayer, 3.0f));
        Get<game::WeaponManager>("/Kid").InFiringPosition = true;
        auto& source = Get<engine::AudioSource>("/Kid/Gun");
        EXPECT_FALSE(source.playOnAwake);
        EXPECT_FLOAT_EQ(source.volume, onPlayer ? 1.0f : 0.5f);
        // Taps are compared as a difference because the counter may already be above zero from
        // earlier shots.
        const int taps = engine::Haptics::Count(engine::HapticType::LightImpact);
        Get<game::WeaponScript>("/Kid/Gun").Fire();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(engine::Haptics::Count(engine::HapticType::LightImpact) - taps, onPlayer ? 1 : 0);
    }
    // A gun without a clip is silent; the tap still comes.
    Restart(false);
    // Testing id 2 puts Gun2 in the player's hands, the gun without an AudioSource or clip. The
    // shot and the tap must not depend on either of them.
    LoadScene(GunScene(true, 3.0f, R"(, "testing": true, "testingWeaponId": 2)"));
    Get<game::WeaponManager>("/Kid").InFiringPosition = true;
    const int taps = engine::Haptics::Count(engine::HapticType::LightImpact);
    Get<game::WeaponScript>("/Kid/Gun2").Fire();
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::LightImpact) - taps, 1);
}

TEST_F(WeaponTest, RestPoseComesBackOutOfFiringPosition) {
    LoadScene(GunScene(true, 3.0f));
    engine::Transform& gun = Object("/Kid/Gun").GetTransform();
    const engine::Vec3 rest = gun.LocalPosition();
    // Puts the gun into a displaced, turned pose by hand. One frame out of firing position must
    // restore both parts: the position recorded above, and no rotation, since the scene gives the
    // gun none.
    gun.SetLocalPosition({0.0f, 0.0f, 0.2f});
    gun.SetLocalRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));
    Step();  // not in firing position: OnFiringStopped
    EXPECT_NEAR(engine::math::Distance(gun.LocalPosition(), rest), 0.0f, 1e-6);
    EXPECT_NEAR(engine::math::Angle(gun.LocalRotation(), engine::math::Identity()), 0.0f, 1e-3);
}

}  // namespace

namespace {

/// The player's character with three guns under a registry; the switch button beside it.
constexpr const char* kSwitchScene = R"({ "objects": [
    { "name": "Managers", "components": [
        { "type": "Managers", "playerManager": "@/Managers:PlayerManager" },
        { "type": "PlayerManager", "players": [ { "playerId": 1, "associatedObject": "@/Player" } ] } ] },
    { "name": "Switch", "components": [ { "type": "WeaponSwitcher" } ] },
    { "name": "Player", "active": false, "components": [
        { "type": "PlayerCoverController" },
        { "type": "WeaponManager", "isOnPlayer": true, "weapons": [
            { "weaponId": 1, "weaponObject": "@/Player/G1", "fireRate": 3 },
            { "weaponId": 2, "weaponObject": "@/Player/G2", "fireRate": 3 },
            { "weaponId": 3, "weaponObject": "@/Player/G3", "fireRate": 3 } ] } ],
      "children": [ { "name": "G1", "active": false }, { "name": "G2", "active": false },
                    { "name": "G3", "active": false } ] } ] })";

class WeaponSwitcherTest : public GameFixture {
protected:
    WeaponSwitcherTest() : GameFixture(weapon_test::Options()) {}

    /// Loads the scene with weapon 3 owned, 2 locked, 1 selected, and shows the character.
    game::WeaponSwitcher& Load(bool allUnlocked = false) {
        // All three prefs are written before the scene loads, so the components find them when
        // they wake. Despite the key's name, a 1 under WeaponLocked makes the gun available: the
        // tests see weapon 3 taken and weapon 2, which gets no such entry here, skipped.
        engine::Prefs::SetInt(game::keys::SelectedWeaponId.name, 1);
        engine::Prefs::SetInt(game::keys::WeaponLocked(3), 1);
        engine::Prefs::SetInt(game::keys::AllWeaponsUnlocked.name, allUnlocked ? 1 : 0);
        LoadScene(kSwitchScene);
        Step();
        // The character is inactive in the scene text and is brought up through the registry,
        // after one frame in which the managers can start.
        Get<game::PlayerManager>("/Managers").EnablePlayer(1);
        AdvanceScaled(0.1);  // the character's restart
        return Get<game::WeaponSwitcher>("/Switch");
    }
    int Shown() {
        // Returns the lowest active id, or 0 when no gun is shown. A gun 1 that was not hidden
        // after a switch to 3 would therefore still be reported as 1 and fail the check.
        for (int id = 1; id <= 3; ++id)
            if (Object("/Player/G" + std::to_string(id)).ActiveSelf()) return id;
        return 0;
    }
};

TEST_F(WeaponSwitcherTest, CyclesToTheNextAvailableGunThenWraps) {
    game::WeaponSwitcher& sw = Load();
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(sw.currentWeaponId, 1);
    sw.SwitchWeapon();  // 2 is locked
    EXPECT_EQ(Shown(), 3);
    // The index is the zero-based place in the weapons list, so weapon 3 has index 2.
    EXPECT_EQ(sw.currentWeaponIndex, 2);
    sw.SwitchWeapon();  // within the cooldown: ignored
    EXPECT_EQ(Shown(), 3);
    AdvanceScaled(2.05);
    sw.SwitchWeapon();  // nothing after 3: from the start of the list
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(log.Contains("Successfully Allotted Next Weapon"));
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::SelectedWeaponId.name, 0), 1);  // the saved choice is kept
}

TEST_F(WeaponSwitcherTest, AllUnlockedTakesTheVeryNextGun) {
    game::WeaponSwitcher& sw = Load(true);
    // The prefs for the single guns are the same as in the cycling test. The global unlock alone
    // makes weapon 2 available, where that test goes from 1 straight to 3.
    sw.SwitchWeapon();
    EXPECT_EQ(Shown(), 2);
}

TEST_F(WeaponSwitcherTest, DisablingDuringTheCooldownDoesNotSwallowLaterPresses) {
    game::WeaponSwitcher& sw = Load();
    sw.SwitchWeapon();
    EXPECT_TRUE(sw.waitRoutineRunning);
    // The first press showed weapon 3 and started the cooldown. Disabling has to clear the flag as
    // well: if it stayed set, the press after re-enabling would be ignored and 3 would remain
    // instead of the wrap to 1.
    sw.SetEnabled(false);
    EXPECT_FALSE(sw.waitRoutineRunning);
    sw.SetEnabled(true);
    sw.SwitchWeapon();
    EXPECT_EQ(Shown(), 1);
}

}  // namespace

namespace {

TEST_F(WeaponTest, ShotGoesUnderTheContainerAndIsSilentWhileTheShopIsOpen) {
    std::string scene = GunScene(true, 3.0f);
    // The number 14 is the length of the opening text being replaced. The new text repeats that
    // opening, adds the Managers object and ends with a comma, so Kid follows as the second root.
    scene.replace(scene.find(R"({ "objects": [)"), 14, R"({ "objects": [
        { "name": "Managers", "components": [
            { "type": "Managers", "uiManager": "@/Managers:UIManager",
              "spawendBulletManager": "@/Managers:SpawendBulletManager" },
            { "type": "UIManager" }, { "type": "SpawendBulletManager" } ] },)");
    LoadScene(scene);
    Step();
    Get<game::WeaponManager>("/Kid").InFiringPosition = true;
    Get<game::UIManager>("/Managers").isShopOpen = true;
    const int taps = engine::Haptics::Count(engine::HapticType::LightImpact);
    Get<game::WeaponScript>("/Kid/Gun").Fire();
    // The open shop mutes only the sound; the tap and the projectile still come.
    EXPECT_FALSE(Get<engine::AudioSource>("/Kid/Gun").IsPlaying());
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::LightImpact) - taps, 1);
    EXPECT_EQ(Shots(), 0);  // not at the roots: under the container
    // The scene text holds no object of this name, so it is made at run time. The count is
    // asserted first because GetChild(0) below needs a child.
    ASSERT_EQ(Object("/SpawnedBulletParent").GetTransform().ChildCount(), 1);
    EXPECT_EQ(Object("/SpawnedBulletParent").GetTransform().GetChild(0)->Object().Name(), "Blob(Clone)");
}

TEST_F(WeaponTest, ADeadEnemysBurstStopsAndOthersGoOn) {
    auto kid = [](const char* name) {
        std::string k = std::string(R"({ "name": "NAME", "components": [
            { "type": "EnemyCoverController", "hasWeapon": true },
            { "type": "WeaponManager", "enemyWeaponId": 1,
              "weapons": [ { "weaponId": 1, "weaponObject": "@/NAME/Gun", "fireRate": 4 } ] } ],
          "children": [ { "name": "Gun", "components": [
              { "type": "WeaponScript", "weaponManager": "@/NAME:WeaponManager", "bulletSpawnPoint": "@/NAME/Gun",
                "bullet": "template:blob" } ] } ] })");
        // Swaps the placeholder for the real name until none is left. The search is
        // case-sensitive, so the "name" keys stay as they are. The given name must not contain the
        // placeholder itself, or the loop would never end.
        for (size_t at; (at = k.find("NAME")) != std::string::npos;) k.replace(at, 4, name);
        return k;
    };
    LoadScene(R"({ "objects": [ )" + kid("A") + ", " + kid("B") + " ] }");
    auto& a = Get<game::WeaponManager>("/A");
    auto& b = Get<game::WeaponManager>("/B");
    EXPECT_EQ(a.ecc.Get(), &Get<game::EnemyCoverController>("/A"));
    a.Fire();
    b.Fire();
    EXPECT_EQ(Shots(), 2);
    // Both first shots are out by now. At rate 4 the remaining ones are due at 0.25, 0.5 and 0.75
    // s and the burst ends at 1.0 s, so the 1.1 s below cover all of B's burst.
    a.ecc->isDead = true;
    AdvanceScaled(1.1);
    EXPECT_EQ(Shots(), 2 + 3);  // B's burst of 4 ran out; A's stopped
    EXPECT_FALSE(a.fireRoutineRunning);
    a.Fire();  // a dead enemy starts no burst
    EXPECT_EQ(Shots(), 5);
}

TEST_F(WeaponTest, PlayerGunAimsAtItsTargetWithTheModelsAxisCorrection) {
    struct Case {
        const char* name;
        engine::Vec3 correction;
    };
    // The rows differ only in the name of the gun object, so it is the name that selects the axis
    // correction.
    for (const Case c : {Case{"G1", {0, -90, 0}}, Case{"G15", {0, 90, 15}}, Case{"G7", {0, 90, 0}}}) {
        SCOPED_TRACE(c.name);
        Restart(false);
        std::string scene = GunScene(true, 3.0f);
        scene.replace(scene.find(R"("name": "Gun",)"), 14, std::string(R"("name": ")") + c.name + R"(",)");
        // The closing quote in the search text keeps "@/Kid/Gun2" untouched. It also ends the
        // loop, because a replaced path such as "@/Kid/G15" no longer matches.
        for (size_t at; (at = scene.find("@/Kid/Gun\"")) != std::string::npos;)
            scene.replace(at, 10, std::string("@/Kid/") + c.name + "\"");
        scene.replace(scene.find(R"({ "objects": [)"), 14,
                      R"({ "objects": [ { "name": "Enemy", "transform": { "position": [4, 0, 10] } },)");
        LoadScene(scene);
        auto& gun = Get<game::WeaponScript>(std::string("/Kid/") + c.name);
        gun._enemy = Object("/Enemy");
        Get<game::WeaponManager>("/Kid").InFiringPosition = true;
        Step();
        engine::Transform& t = gun.GetTransform();
        // Aimed from where it stood (its rest pose at the origin), then moved to its aiming offset.
        const engine::Vec3 aim = engine::Vec3(4, 1, 10);
        // The enemy stands at (4, 0, 10) and the expected aim has y = 1, so the gun points one
        // metre above the target's origin. The correction is multiplied on the right, which
        // applies it about the gun's own axes after it has been turned to the target.
        const engine::Quat expected = engine::math::LookRotation(aim) * engine::math::Euler(c.correction);
        EXPECT_NEAR(engine::math::Angle(t.Rotation(), expected), 0.0f, 0.05f);
        EXPECT_NEAR(engine::math::Distance(t.LocalPosition(), {0.0f, 0.0f, 0.2f}), 0.0f, 1e-5);
    }
}

}  // namespace
