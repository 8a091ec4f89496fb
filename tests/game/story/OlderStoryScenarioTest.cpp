// The older story levels on the real content ("GameplayOlder"): the level table, one level of each type played from
// a booted game to "level_complete" (the unlock count raised once, 500 score per kill or objective), the second wave,
// a swipe on the slide, the character's add-ons, a level of kids soaked by the player's gun, the collect and glass
// levels, and a selected level without an entry.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/HudMarkerSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/StoryPlayerController.h"
#include "game/story/older/DragFingerMove.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/OlderObjectiveTrigger.h"
#include "game/story/older/OpponentKidDamage.h"
#include "game/story/older/Timer.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Plays the older story levels on their shipped scene, from a booted game to the result scene.
// Enter stores the selection and loads the level, Play steps frames while PlayerFrame taps away
// whatever screens stand in the way, and the shooting and objective helpers then bring the level
// to its end. ExpectWonOnce compares the stored results with the values Enter set or noted, so it
// must follow an Enter for the same level. Waits are counted in frames, at sixty to the second.
constexpr int kScore = GameManager::kScorePerKill;

// Keeps what the tests share: the score at the start of a level and whether the simulated player
// may leave the jeep.
class OlderStoryScenarioTest : public engine::test::GameFixture {
protected:
    bool InScene(std::string_view scene) {
        engine::Scene* s = engine().Scenes().Active();
        return s && s->Name() == scene;
    }
    // Looks at the scene before each frame and once more after the last, so a load that finishes
    // on the final step still counts.
    bool Until(std::string_view scene, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (InScene(scene)) return true;
            Step();
        }
        return InScene(scene);
    }
    // A path that finds no object counts as not shown, and an active object under an inactive
    // parent does too. The frame helpers can therefore probe screens that a level may not have.
    bool Shown(const std::string& path) {
        engine::SceneObject* object = engine().Find(path, true);
        return object && object->ActiveInHierarchy();
    }
    /// Boots into Home, then enters "GameplayOlder" on `level` as the older level list would.
    void Enter(int level) {
        engine().Scenes().Load(0);
        ASSERT_TRUE(Until("Home", 30));
        keys::Set(keys::ModeSelection, 0);
        keys::Set(keys::SelectedLevel, level);
        // Makes the selected level the highest unlocked one, so a win has something to unlock:
        // level 3 starts with a count of 4 and ends with 5.
        keys::Set(keys::UnlockedLevelsCount, level + 1);
        // Noted on each entry because the total score carries over when a test plays several
        // levels in a row.
        scoreBefore_ = keys::Get(keys::TotalScore);
        engine().Scenes().Load("GameplayOlder");
        ASSERT_TRUE(Until("GameplayOlder", 5));
        // A few frames let the freshly loaded level set itself up before a test looks at it.
        Step(3);
    }
    GameManager& Level() { return *GameManager::Instance; }
    /// One frame as a player: close the help and tutorial screens, start the level, leave the jeep.
    void PlayerFrame() {
        // The upper bound is included, since the slide help is itself one of the numbered screens.
        for (int i = 0; i <= GameManager::kSlideHelpScreen; ++i) {
            const std::string screen = "/Help/Screen" + std::to_string(i);
            if (Shown(screen)) engine::UiInput::Tap(screen + "/Skip");
        }
        // Both tutorials are probed for up to four steps; steps that are not on screen are passed
        // over.
        for (const char* tutorial : {"/ControlHelp/Vehicle", "/ControlHelp/Slide"})
            for (int i = 0; i < 4; ++i) {
                const std::string step = std::string(tutorial) + "/Step" + std::to_string(i);
                if (Shown(step)) engine::UiInput::Tap(step + "/Next");
            }
        // Start is tapped only when the general and map screens are up with it, so a half-opened
        // level help is left alone.
        if (Shown("/LevelHelp/Start") && Shown("/General") && Shown("/Map")) engine::UiInput::Tap("/LevelHelp/Start");
        if (leaveJeep_ && Shown("/RCCCanvas/GetOut")) engine::UiInput::Tap("/RCCCanvas/GetOut");
    }
    template <class Done>
    bool Play(Done done, double seconds) {
        // The condition is tested before the taps, so once it holds nothing more is pressed. A
        // test that waits for the jeep's exit button relies on this order, as the next player
        // frame could tap it.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            PlayerFrame();
            Step();
        }
        return done();
    }
    /// The on-foot player is in the level with its fire button, and the countdown runs.
    bool OnFootInLevel() {
        // The timer instance is tested for null before use, because this is polled from the first
        // frames of a level.
        return Shown("/Player") && Shown("/RFPSCanvas/Fire") && Timer::Instance && Timer::Instance->isRunning;
    }
    /// Every live opponent in the scene takes a killing shot; returns how many died.
    int ShootOpponents() {
        int killed = 0;
        for (UCCDamage* fighter : engine().FindObjectsOfType<UCCDamage>())
            if (!fighter->HasDied()) {
                fighter->Damage(1000.0f);
                ++killed;
            }
        return killed;
    }
    /// The on-foot player walks into every objective trigger of the level.
    int ReachObjectives() {
        int reached = 0;
        for (OlderObjectiveTrigger* target : engine().FindObjectsOfType<OlderObjectiveTrigger>()) {
            engine().Find("/Player")->GetTransform().SetPosition(target->GetTransform().Position());
            // The player is placed rather than walked, so physics needs a few frames at the spot
            // to notice the trigger. The count returned is of triggers visited; whether they
            // registered is checked through the remaining count or the score.
            Step(3);
            ++reached;
        }
        return reached;
    }
    void ExpectWonOnce(int level, int scored) {
        ASSERT_TRUE(Play([&] { return InScene("level_complete"); }, 10));
        Step(3);
        EXPECT_EQ(keys::Get(keys::LevelComplete), 1) << level;
        // Enter unlocked level + 1 levels, and one win adds exactly one more. A second completion
        // would show here or in the score.
        EXPECT_EQ(keys::Get(keys::UnlockedLevelsCount), level + 2) << level;
        // The caller passes kills plus objectives, as both are worth the same score.
        EXPECT_EQ(keys::Get(keys::TotalScore), scoreBefore_ + scored * kScore) << level;
    }

    int scoreBefore_ = 0;
    bool leaveJeep_ = true;
};

TEST_F(OlderStoryScenarioTest, TheLevelTableGivesEachLevelItsTypeIntroWavesAndObjective) {
    struct Row {
        int level;
        LevelType type;
        bool intro;
        bool secondWave;
        const char* objective;
        bool countsKills;
    };
    const Row rows[] = {
        {0, LevelType::RFPS, true, false, "eliminate", true},  {1, LevelType::RCC, false, false, "eliminate", true},
        {2, LevelType::SLIDE, true, false, "eliminate", true}, {3, LevelType::RFPS, false, false, "eliminate", true},
        {4, LevelType::RCC, false, false, "eliminate", true},  {5, LevelType::RFPS, false, true, "eliminate", true},
        {6, LevelType::RFPS, false, false, "collect", false},  {7, LevelType::RFPS, true, false, "eliminate", false},
        {8, LevelType::SLIDE, true, false, "eliminate", true}, {9, LevelType::RCC, false, false, "eliminate", true},
    };
    // The table belongs to the loaded scene, so a level is entered just to have it at hand.
    Enter(3);
    // Stops the test on a size mismatch, before the rows are used as indexes into the table.
    ASSERT_EQ(Level().levelsInfo.size(), std::size(rows));
    ASSERT_TRUE(Level().coverLevelExtraOpponents);
    for (const Row& row : rows) {
        const LevelInfo& info = Level().levelsInfo[row.level];
        EXPECT_EQ(info.levelType, row.type) << row.level;
        EXPECT_EQ(GameManager::HasIntro(row.level), row.intro) << row.level;
        // The extra opponents are a single object that hangs under level 5, so its parent tells
        // which level has a second wave.
        EXPECT_EQ(Level().coverLevelExtraOpponents->Parent() == info.LevelObject.Get(), row.secondWave) << row.level;
        EXPECT_STREQ(GameManager::ObjectiveKey(row.level), row.objective) << row.level;
        // Levels 6 and 7 count objectives instead of kills, though level 7 still shows the word
        // for eliminating.
        EXPECT_EQ(GameManager::CountsKills(row.level), row.countsKills) << row.level;
        EXPECT_GT(info.levelOpponentsCount, 0) << row.level;
        EXPECT_GT(info.levelTime, 0.0f) << row.level;
    }
}

TEST_F(OlderStoryScenarioTest, TheFixedIntroLevelsOpenWithTheirCutSceneAndHandOverWhenItEnds) {
    struct Case {
        int level;
        const char* intro;  // empty: the gameplay is set up at once
    };
    for (const Case c : {Case{0, "/Intros/GameStart"}, Case{2, "/Intros/Slide"}, Case{7, "/Intros/Glass"},
                         Case{8, "/Intros/Slide"}, Case{4, ""}}) {
        Enter(c.level);
        const bool intro = *c.intro != 0;
        if (intro) {
            EXPECT_TRUE(Shown(c.intro)) << c.level;
        }
        // The general screen stays hidden while a cut scene runs, and is up at once in a level
        // without one.
        EXPECT_EQ(Shown("/General"), !intro) << c.level;
        ASSERT_TRUE(Play([&] { return Shown("/General") && !Shown(c.intro); }, 60)) << c.level;
        if (intro) {
            EXPECT_FALSE(Shown(c.intro)) << c.level;
        }
    }
}

TEST_F(OlderStoryScenarioTest, AJeepLevelIsLeftOnFootAndCompletesOnce) {
    Enter(1);
    // Set before the first player frame, or the jeep would be left as soon as its button appeared
    // and the driving state could not be checked.
    leaveJeep_ = false;
    ASSERT_TRUE(Play([&] { return Shown("/RCCCanvas/GetOut"); }, 10));
    EXPECT_TRUE(Shown("/Jeep"));
    EXPECT_FALSE(Shown("/Player"));
    EXPECT_FALSE(Shown("/Jeep/Door"));
    leaveJeep_ = true;
    ASSERT_TRUE(Play([&] { return OnFootInLevel(); }, 5));
    EXPECT_TRUE(Shown("/Jeep/Door"));  // the way back in
    Advance(1.0);                      // left within the first second: still on foot
    EXPECT_TRUE(Shown("/Player"));
    // The marker system belongs to whoever is being played, so it must have moved from the jeep to
    // the player.
    EXPECT_NE(engine().Find("/Player")->GetComponent<engine::HudMarkerSystem>(), nullptr);
    EXPECT_EQ(engine().Find("/Jeep")->GetComponent<engine::HudMarkerSystem>(), nullptr);
    EXPECT_EQ(ShootOpponents(), 2);
    EXPECT_EQ(Level().remainingLevelOpponents, 0);
    // Checks that the dead give no more targets; the final score must still be that of two kills.
    EXPECT_EQ(ShootOpponents(), 0);
    ExpectWonOnce(1, 2);
}

TEST_F(OlderStoryScenarioTest, ASlideLevelRidesDownToThePoolThenFightsOnFoot) {
    Enter(2);
    EXPECT_TRUE(Shown("/Intros/Slide"));
    EXPECT_FALSE(Shown("/General"));
    ASSERT_TRUE(Play([&] { return Shown("/Slide/Rider"); }, 40));
    EXPECT_FALSE(Shown("/Player"));
    ASSERT_TRUE(Play([&] { return OnFootInLevel(); }, 30));
    EXPECT_FALSE(Shown("/Slide/Rider"));
    // Landing must put the player at the level's own start position, not where the ride ended.
    const engine::Vec3 start = Level().selectedLevelInfo.playerPosition->Position();
    EXPECT_NEAR(engine().Find("/Player")->GetTransform().Position().x, start.x, 0.5f);
    EXPECT_EQ(ShootOpponents(), 2);
    ExpectWonOnce(2, 2);
}

// The chute's control points are the children of /Slide/Chute: a left swipe on the way down shifts them all into
// the left lane, and the rider's path with them, while the follow camera keeps behind the rider.
TEST_F(OlderStoryScenarioTest, ASwipeOnTheSlideMovesTheRidersPathToTheOtherLane) {
    engine::Time::SetFixedDeltaTime(static_cast<float>(1.0 / 120.0));  // a physics step in every frame
    Enter(2);
    // The rider can be visible while a help screen still freezes the game, so riding also needs
    // running time and no open help. A swipe before that would not test the ride.
    const auto riding = [&] {
        if (!Shown("/Slide/Rider") || engine::Time::TimeScale() <= 0.0f) return false;
        for (int i = 0; i <= GameManager::kSlideHelpScreen; ++i)
            if (Shown("/Help/Screen" + std::to_string(i))) return false;
        return true;
    };
    ASSERT_TRUE(Play(riding, 40));
    auto& lanes = Get<DragFingerMove>("/Slide/Lanes");
    engine::Transform& rider = engine().Find("/Slide/Rider")->GetTransform();
    ASSERT_EQ(lanes.currentPath, MovementPath::CENTER);
    // The centre lane lies at z -49.6 and the left one at -48.82, so the swipe has to shift the
    // rider by 0.78.
    EXPECT_NEAR(rider.Position().z, -49.6f, 0.05f);

    engine::InputSystem& input = engine::InputSystem::Current();
    // A drag of 200 units to the left, with a frame after each event so that press, move and
    // release are seen one after the other.
    input.PointerDown(3, {700.0f, 900.0f});
    Step();
    input.PointerMove(3, {500.0f, 900.0f});
    Step();
    input.PointerUp(3, {500.0f, 900.0f});
    Step();
    EXPECT_EQ(lanes.currentPath, MovementPath::LEFT);
    engine::Transform& chute = engine().Find("/Slide/Chute")->GetTransform();
    for (int i = 0; i < chute.ChildCount(); ++i) EXPECT_FLOAT_EQ(chute.GetChild(i)->Position().z, -48.82f) << i;
    EXPECT_NEAR(rider.Position().z, -48.82f, 0.05f) << "the rider follows the moved chute";

    // Half a second lets the camera catch up. Its distance is measured on the ground plane, since
    // its height is not under test.
    Step(30);
    const engine::Vec3 camera = engine().Find("/Slide/Camera")->GetTransform().Position();
    EXPECT_NEAR(std::hypot(camera.x - rider.Position().x, camera.z - rider.Position().z), 10.0f, 1.0f);
}

TEST_F(OlderStoryScenarioTest, TheOnFootCharacterWearsTheSavedGlassesEyesAndHair) {
    // Saved before the level loads, because the character is dressed from these preferences when
    // it appears.
    keys::Set(keys::SelectedGlassesId, 3);
    keys::Set(keys::SelectedEyeMaterial, 2);
    keys::Set(keys::SelectedHairColor, 4);
    keys::Set(keys::SelectedPlayer, 5);
    Enter(3);
    ASSERT_TRUE(Play([&] { return OnFootInLevel(); }, 10));
    const std::string head = "/Player/Head";
    for (int pair = 1; pair <= 4; ++pair) EXPECT_EQ(Shown(head + "/Glasses" + std::to_string(pair)), pair == 3) << pair;
    const auto name = [](const engine::Material* material) { return material ? material->name : "(none)"; };
    // The eyes are the second material slot of the face, so index 1 is read.
    EXPECT_EQ(name(Get<engine::SkinnedMeshRenderer>(head + "/Face").SharedMaterialAt(1)), "addon_eyes_2");
    EXPECT_EQ(name(Get<engine::MeshRenderer>(head + "/Hair").SharedMaterial()), "addon_hair_4");
    // The saved look counts from 0 and the objects from 1, so 5 shows Look6.
    EXPECT_TRUE(Shown("/Player/Looks/Look6")) << "the chosen look, under the same head";
}

// Level 3's opponents are pool kids: the on-foot player's own water gun soaks them, each kill counted once.
TEST_F(OlderStoryScenarioTest, AnOnFootLevelOfKidsIsSoakedByThePlayersGunKillByKill) {
    Enter(3);
    ASSERT_TRUE(Play([&] { return OnFootInLevel(); }, 10));
    EXPECT_EQ(Get<engine::Text>("/General/Left").text, "3/3");
    // Kids carry another damage component, so ShootOpponents would find nobody here and the gun
    // has to be used.
    EXPECT_TRUE(engine().FindObjectsOfType<UCCDamage>().empty());
    const auto kids = engine().FindObjectsOfType<OpponentKidDamage>();
    ASSERT_EQ(kids.size(), 3u);
    auto& gun = Get<StoryPlayerController>("/Player");
    engine::Transform& player = engine().Find("/Player")->GetTransform();
    int left = 3;
    for (OpponentKidDamage* kid : kids) {
        const engine::Vec3 at = kid->GetTransform().Position();
        // Four units back along z with no rotation, the player faces the kid squarely and the shot
        // needs no aiming.
        player.SetPositionAndRotation(at - engine::Vec3(0.0f, 0.0f, 4.0f), engine::math::Identity());
        for (int shot = 0; shot < 7; ++shot) ASSERT_TRUE(gun.FireOnce()) << "shot " << shot;
        EXPECT_EQ(kid->CurrentHitPoints(), 25.0f) << "seven of 25 off 200";
        EXPECT_EQ(Level().remainingLevelOpponents, left);
        // The eighth shot takes the last 25 of 200 points, and only now may the remaining count
        // drop.
        EXPECT_TRUE(gun.FireOnce());
        --left;
        EXPECT_EQ(Level().remainingLevelOpponents, left) << "the soaking shot counts the kid";
        // Checked after each kid, so a kill scored twice or late is caught where it happens: after
        // the second kid the gain is two kills.
        EXPECT_EQ(keys::Get(keys::TotalScore), scoreBefore_ + (3 - left) * kScore);
        gun.FireOnce();  // through where the kid stood: nothing more is counted
        EXPECT_EQ(Level().remainingLevelOpponents, left);
        Step();
    }
    EXPECT_EQ(Get<engine::Text>("/General/Left").text, "0/3");
    ExpectWonOnce(3, 3);
}

TEST_F(OlderStoryScenarioTest, TheSecondWaveComesOnceAfterTheKillThatLeavesFour) {
    Enter(5);
    ASSERT_TRUE(Play([&] { return OnFootInLevel(); }, 10));
    EXPECT_FALSE(Shown("/General/SecondWave"));
    // Only the first two are found, as the other four have not joined the level yet.
    EXPECT_EQ(ShootOpponents(), 2);
    EXPECT_EQ(Level().remainingLevelOpponents, GameManager::kSecondWaveAt);
    // Looks 1.4 and then 1.6 seconds after the kill, so the wave must arrive between the two.
    Advance(1.4);
    EXPECT_FALSE(Shown("/General/SecondWave"));
    Advance(0.2);
    EXPECT_TRUE(Shown("/General/SecondWave"));
    EXPECT_FALSE(Level().newopponents);
    EXPECT_EQ(ShootOpponents(), 4);
    // Six kills: two of the first wave and four of the second.
    ExpectWonOnce(5, 6);
}

TEST_F(OlderStoryScenarioTest, TheCollectAndGlassLevelsCountTheirObjectivesNotTheirGuard) {
    for (const int level : {6, 7}) {
        Enter(level);
        ASSERT_TRUE(Play([&] { return OnFootInLevel(); }, 60)) << level;
        EXPECT_EQ(Get<engine::Text>("/General/Verb").text,
                  LocalizationManager::Instance->GetLocalizedValue(level == 6 ? "collect" : "eliminate"));
        // The single guard dies and scores, but the three objectives left to do stay at three.
        EXPECT_EQ(ShootOpponents(), 1);
        EXPECT_EQ(Level().remainingLevelOpponents, 3) << level;
        EXPECT_EQ(ReachObjectives(), 3);
        // One guard and three objectives make four scored events, although only the objectives
        // finish the level.
        ExpectWonOnce(level, 4);
    }
}

TEST_F(OlderStoryScenarioTest, TheSnowThemeHasNoFogAndTheOthersFogInTheirColourUnderARandomSky) {
    Enter(3);
    GameManager& level = Level();
    // Theme 0 is the snow theme and has a sky of its own, the first in the list. The other themes
    // draw from the rest, so the later check only rules the first one out.
    level.setGroundTexture(0);
    EXPECT_TRUE(Shown("/Snow"));
    EXPECT_FALSE(engine::RenderSettings::Fog());
    EXPECT_EQ(level.Directional_light->shadows, engine::LightShadows::None);
    EXPECT_EQ(engine::RenderSettings::Skybox(), level.skyboxes[0].Get());
    EXPECT_EQ(keys::Get(keys::GroundTexture), 0);
    level.setGroundTexture(2);
    EXPECT_FALSE(Shown("/Snow"));
    EXPECT_TRUE(engine::RenderSettings::Fog());
    EXPECT_FLOAT_EQ(engine::RenderSettings::FogDensity(), 0.01f);
    EXPECT_EQ(engine::RenderSettings::FogColor().r, level.fogColor[2].r);
    EXPECT_EQ(level.Directional_light->shadows, engine::LightShadows::Hard);
    EXPECT_NE(engine::RenderSettings::Skybox(), level.skyboxes[0].Get());
    EXPECT_EQ(Object("/General/Themes/Theme2").GetTransform().ChildCount(), 1);  // the highlight moved there
    level.setGroundTexture(7);                                                   // no such theme: kept
    // An index beyond the themes must not overwrite the saved choice, which stays at 2.
    EXPECT_EQ(keys::Get(keys::GroundTexture), 2);
}

TEST_F(OlderStoryScenarioTest, ASelectedLevelWithoutAnEntryIsLoggedAndStartsNothing) {
    // The table ends at level 9, so 42 has no entry.
    Enter(42);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no older level 42"));
    EXPECT_FALSE(Level().HasLevel());
    // Called by hand to show that even a direct start does nothing without an entry: five seconds
    // later the countdown still stands and no result scene has loaded.
    Level().InitLevel();
    Advance(5.0);
    EXPECT_FALSE(Timer::Instance->isRunning);
    EXPECT_TRUE(InScene("GameplayOlder"));
}

}  // namespace
}  // namespace game
